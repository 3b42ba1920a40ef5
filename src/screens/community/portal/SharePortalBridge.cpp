/*
 * Opens PortalScreen over the current scene and passes the player's choice to one stored listener.
 * gotoSharePortal replaces that listener and then opens through gobackSharePortal, which does
 * nothing until a listener has been set.
 */
#include "screens/community/portal/SharePortalBridge.h"

#include "core/Core.h"
#include "core/language/Localizer.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/community/portal/PortalScreen.h"

namespace virelle {

void SharePortalBridge::gotoSharePortal(const Owner& owner, Listener listener) {
    m_listener = {owner, std::move(listener)};
    gobackSharePortal();
}

void SharePortalBridge::gobackSharePortal() {
    if (m_core.platform.system.isSimulator || !m_listener)
        return;
    // A screen that is still up is removed first, so two never overlap.
    if (m_screen)
        m_screen->removeSelf();
    m_screen = scenes().currentScene()->view().add<PortalScreen>(m_online, gatherOptions());
    m_screen->chosen.connect(*m_screen, m_listener);
    m_screen->flyIn();
}

// Gathered anew at each opening, so a sign-in in between shows up in uid.
PortalOptions SharePortalBridge::gatherOptions() const {
    const User& user = m_online.user;
    return {.uid = user.isSignedInUser() ? user.getUid() : std::nullopt,
            .countryCode = user.nowCountryCode,
            .userLang = m_core.localizer.getLanguage()};
}

} // namespace virelle
