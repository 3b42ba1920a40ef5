#pragma once

#include <functional>
#include <string>
#include <vector>

namespace virelle {

/// What the system said to a request for permissions.
struct PermissionAnswer {
    struct Result {
        std::string permission;
        bool granted = false;
    };
    bool isError = false;
    std::vector<Result> results;
};

/// The operating system's runtime permissions, as Android asks for them. Elsewhere nothing is
/// asked: no permission counts as granted, and a request is answered at once with no result.
class RuntimePermissions {
public:
    virtual ~RuntimePermissions() = default;

    virtual bool isPermissionGranted(const std::string& permission) const {
        (void)permission;
        return false;
    }
    /// Shows the system's request, and calls back once.
    virtual void requestPermission(const std::string& permission,
                                   std::function<void(const PermissionAnswer&)> onAnswer) {
        (void)permission;
        onAnswer({});
    }
};

} // namespace virelle
