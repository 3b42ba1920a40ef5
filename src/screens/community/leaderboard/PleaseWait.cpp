/*
 * Keeps in m_isShown whether it has put the indicator up, so a repeated hide, or one after a show
 * skipped on a simulator, does nothing.
 */
#include "screens/community/leaderboard/PleaseWait.h"

#include "engine/Platform.h"
#include "ui/Ui.h"

#include <utility>

namespace virelle {

void PleaseWait::show() {
    if (m_ui.platform.system.isSimulator)
        return;
    m_isShown = true;
    m_ui.dialog.showActivityIndicator("Please wait");
}

void PleaseWait::hide() {
    if (std::exchange(m_isShown, false))
        m_ui.dialog.hideActivityIndicator();
}

} // namespace virelle
