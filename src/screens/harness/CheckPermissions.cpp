/*
 * Answers a permission check either at once or after a talk with the user. checkPermissionGranted
 * settles what it can from the platform, the name and the system's current state, then queues the
 * callback in m_waiting and shows the rationale. The rationale's two signals lead to
 * answerWaiting, which empties the queue and either refuses everyone or passes one combined
 * callback to requestPermission. The rationale and the refusal popup are created on first use and
 * kept in handles for later checks.
 */
#include "screens/harness/CheckPermissions.h"

#include "core/files/RuntimePermissions.h"
#include "engine/system/SystemInfo.h"
#include "screens/harness/PermissionPopup.h"
#include "screens/harness/PermissionRationale.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr int firstVersionThatAsks = 6;
constexpr PermissionCheck granted{.granted = true};

// The only short name known here is "internet", so checks that wait together all wait for the same
// permission and one m_waitingPermission is enough for them.
std::optional<std::string> permissionNamed(const std::string& name) {
    if (name == "internet")
        return "android.permission.INTERNET";
    return std::nullopt;
}

} // namespace

CheckPermissions::CheckPermissions(Ui& ui, Group& layer, RuntimePermissions& system,
                                   const SystemInfo& device)
    : m_ui(ui), m_layer(layer), m_system(system), m_device(device) {}

CheckPermissions::~CheckPermissions() = default;

std::optional<int> CheckPermissions::majorVersion(std::string_view version) {
    const auto end =
        std::ranges::find_if_not(version, [](unsigned char c) { return std::isdigit(c); });
    // Six digits at most keep std::stoi within the range of int, so a long run of digits cannot
    // make it throw.
    const auto digits = std::string(version.begin(), end).substr(0, 6);
    if (digits.empty())
        return std::nullopt;
    return std::stoi(digits);
}

bool CheckPermissions::grantsUnasked() const {
    if (m_device.platform != OperatingSystem::Android)
        return true;
    const auto major = majorVersion(m_device.platformVersion);
    // A version text without leading digits counts as granted, just like "5.1", which gives 5;
    // "6.0" gives 6 and goes on to the check.
    return !major || *major < firstVersionThatAsks;
}

void CheckPermissions::checkPermissionGranted(const std::string& name, Answer answer) {
    if (grantsUnasked())
        return answer(granted);
    const auto permission = permissionNamed(name);
    if (!permission)
        return answer({});
    if (m_system.isPermissionGranted(*permission))
        return answer(granted);
    // The callback has to be queued before the rationale shows, because the user's choice answers
    // whatever m_waiting holds at that moment.
    m_waiting.push_back(std::move(answer));
    showRationale(*permission);
}

void CheckPermissions::showRationale(const std::string& permission) {
    m_waitingPermission = permission;
    // The signals are connected only when the popup is created; connecting on each call would run
    // answerWaiting several times for one choice.
    if (!m_showRationale) {
        auto& rationale = m_layer.add<PermissionRationale>(m_ui);
        rationale.onRequest.connect(*this, [this] { answerWaiting(true); });
        rationale.onDeny.connect(*this, [this] { answerWaiting(false); });
        m_showRationale = rationale;
    }
    // While the rationale is already up, a further check just joins the queue and shares its
    // answer.
    if (!m_showRationale->showState())
        m_showRationale->show(permission);
}

void CheckPermissions::answerWaiting(bool isRequested) {
    // The queue is emptied before any callback runs, so a callback that starts a new check adds to
    // a fresh queue and not to the list being walked.
    std::vector<Answer> waiting = std::exchange(m_waiting, {});
    const auto answerAll = [waiting](const PermissionCheck& check) {
        for (const Answer& answer : waiting)
            answer(check);
    };
    if (isRequested)
        requestPermission(m_waitingPermission, answerAll);
    else
        answerAll({.denyOnRationale = true});
}

void CheckPermissions::requestPermission(const std::string& permission, Answer answer) {
    m_system.requestPermission(
        permission, Callback<const PermissionAnswer&>(*this, [this, permission, answer](
                                                                 const PermissionAnswer& reply) {
            const auto result =
                std::ranges::find(reply.results, permission, &PermissionAnswer::Result::permission);
            // An error, or a reply that does not mention this permission, gives an empty check
            // without the refusal popup.
            if (reply.isError || result == reply.results.end())
                return answer({});
            if (result->granted)
                return answer(granted);
            if (!m_popupDeny)
                m_popupDeny = m_layer.add<PermissionPopup>(m_ui);
            m_popupDeny->show(permission);
            answer({.denyOnRequest = true});
        }));
}

} // namespace virelle
