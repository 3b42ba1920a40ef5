#pragma once

#include "engine/base/Handle.h"
#include "screens/harness/PermissionCheck.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace virelle {

class Group;
class PermissionPopup;
class PermissionRationale;
class RuntimePermissions;
class Ui;
struct SystemInfo;

/// Asks Android for a runtime permission: an explanation first, then the system's request, and a
/// notice when that is refused. Every check is answered exactly once. Elsewhere, and before
/// Android 6, every permission counts as granted.
class CheckPermissions : private Owner {
public:
    using Answer = std::function<void(const PermissionCheck&)>;

    CheckPermissions(Ui& ui, Group& layer, RuntimePermissions& system, const SystemInfo& device);
    ~CheckPermissions();

    /// By short name: "internet". Any other name is answered with an empty check.
    void checkPermissionGranted(const std::string& name, Answer answer);
    /// Asks the system at once.
    void requestPermission(const std::string& permission, Answer answer);
    /// The explanation comes before every request.
    static bool showPermissionRationale(const std::string&) { return true; }

    /// The leading digits of a version text: 10 for "10", 5 for "5.1". Nothing without digits.
    static std::optional<int> majorVersion(std::string_view version);

private:
    bool grantsUnasked() const;
    void showRationale(const std::string& permission);
    /// Every check that waits for the explanation gets the same answer.
    void answerWaiting(bool isRequested);

    Ui& m_ui;
    Group& m_layer;
    RuntimePermissions& m_system;
    const SystemInfo& m_device;
    Handle<PermissionRationale> m_showRationale;
    Handle<PermissionPopup> m_popupDeny;
    std::string m_waitingPermission;
    std::vector<Answer> m_waiting;
};

} // namespace virelle
