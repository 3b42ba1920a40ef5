#include "online/firebase/IdentityContext.h"

#include "core/Core.h"
#include "online/account/User.h"
#include "ui/dialog/Dialog.h"

namespace virelle {

void IdentityContext::signInDone() const {
    dialog.hideActivityIndicator();
    std::exchange(pending.signIn, {})();
}

void IdentityContext::showQueryError() const {
    dialog.tell(StringKey::TITLE_ERROR, core.getString(StringKey::NETWORK_REQUEST_ERROR));
}

const std::optional<std::string>& IdentityContext::firebaseId() const {
    return user.userData.firebaseId;
}

} // namespace virelle
