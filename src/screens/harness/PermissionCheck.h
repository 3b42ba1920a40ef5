#pragma once

namespace virelle {

/// The outcome of a permission check. All false: the request failed or its answer did not mention
/// the permission.
struct PermissionCheck {
    bool granted = false;
    /// The player said No to the explanation.
    bool denyOnRationale = false;
    /// The system's request was refused.
    bool denyOnRequest = false;

    bool operator==(const PermissionCheck&) const = default;
};

} // namespace virelle
