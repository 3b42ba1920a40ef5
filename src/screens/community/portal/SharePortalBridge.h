#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Handle.h"
#include "screens/community/portal/PortalOptions.h"

namespace virelle {

class Core;
class Online;
class PortalScreen;
struct PortalEvent;

/// The app's road to the portal of shared songs. The portal opens over the current scene, and has
/// gone again by the time that it reports what the player chose. The simulator has none.
///
///     bridge.gotoSharePortal(*this, [this](const PortalEvent& event) { ... });
class SharePortalBridge {
public:
    using Listener = std::function<void(const PortalEvent&)>;

    SharePortalBridge(Core& core, Online& online) : m_core(core), m_online(online) {}

    void gotoSharePortal(const Owner& owner, Listener listener);
    /// Opens it again, as after a sign-in, for the listener of the last `gotoSharePortal`.
    void gobackSharePortal();

    /// Owns the counting of a play in the scripted portal, whose answer may come after the portal
    /// has been left.
    Scope playCounts;

private:
    PortalOptions gatherOptions() const;

    Core& m_core;
    Online& m_online;
    Callback<const PortalEvent&> m_listener;
    Handle<PortalScreen> m_screen;
};

} // namespace virelle
