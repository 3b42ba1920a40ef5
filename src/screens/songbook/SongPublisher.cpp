/*
 * Leads a song from the request to publish up to its entry among the shared songs. A `SongUpload`
 * is filled along the way and copied from step to step, because the steps wait for dialogs, a
 * login and the network. A signed-in user goes straight to the publish popup; others pass through
 * the question and the login first, and reach the same popup from there.
 */
#include "screens/songbook/SongPublisher.h"

#include "core/Utilities.h"
#include "music/SongRecord.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "online/community/SharedSong.h"
#include "online/widgets/PopupLogin.h"
#include "plugins/cloud/SongUpload.h"
#include "screens/Services.h"
#include "screens/community/portal/PopupPublishSong.h"
#include "ui/Ui.h"

namespace virelle {

SongPublisher::SongPublisher(Services& services, Group& view, MakeRoom beforeLogin)
    : m_services(services), m_view(view), m_beforeLogin(std::move(beforeLogin)) {}

void SongPublisher::performUploadSong(const SongRecord& entry) {
    const SongUpload upload{.localPath = entry.localPath.value_or(Path()),
                            .filename = replaceWhiteSpace(entry.title) + ".mid",
                            .songTitle = entry.title};
    if (m_services.online.user.isSignedInUser())
        showPopupPublishSong(upload);
    else
        offerLogin(upload);
}

void SongPublisher::offerLogin(const SongUpload& upload) {
    // Bound to this publisher because `m_beforeLogin` may hold on to it and run it later.
    const Callback<> login(*this, [this, upload] { performLogin(upload); });
    const auto onAnswer = [this, login](bool isYes) {
        if (!isYes)
            return;
        // Without a `MakeRoom` function the login popup opens right away.
        if (m_beforeLogin)
            m_beforeLogin(login);
        else
            login();
    };
    Ui& ui = m_services.ui;
    ui.dialog.ask(StringKey::TITLE_SORRY, ui.getString(StringKey::LOGIN_REQUIRED), *this, onAnswer);
}

void SongPublisher::performLogin(const SongUpload& upload) {
    // The first callback continues the publishing, and the second passes on the news that the
    // user's data is there.
    const LoginCallbacks callbacks{
        .loginCallback = {*this, [this, upload] { showPopupPublishSong(upload); }},
        .getInfoCallback = {*this, [this] { onLogin.emit(); }}};
    m_view.add<PopupLogin>(m_services.online, callbacks).show();
}

void SongPublisher::showPopupPublishSong(SongUpload upload) {
    // The user id is part of the folder name, so this is built here, after the login, and not
    // together with the rest of the upload. The same string later serves as the song's id.
    upload.folder =
        replaceWhiteSpace(upload.songTitle) + "_" + m_services.online.user.getUid().value_or("");
    auto& popup = m_view.add<PopupPublishSong>(m_services.ui, {.songTitle = upload.songTitle});
    popup.performUpload.connect(*this, [this, upload](const auto& title, const auto& author) {
        performUpload(upload, title, author);
    });
    popup.show();
}

void SongPublisher::performUpload(const SongUpload& upload, const std::string& title,
                                  const std::optional<std::string>& author) {
    Online& online = m_services.online;
    // Holds copies of the upload, title and author and no `this`, so it does not depend on the
    // publisher still existing when the upload ends.
    const auto registerSong = [&online, upload, title, author](const auto& storagePath) {
        // Without a storage path there is no file to refer to, so nothing is registered.
        if (!storagePath)
            return;
        online.parseCloud.insertNewSharedSongData({.songId = upload.folder,
                                                   .title = title,
                                                   .author = author,
                                                   .countryCode = online.user.nowCountryCode,
                                                   .violinFile = *storagePath});
    };
    // A file that has been stored is registered even when the player has moved on.
    online.firebase.uploadSong(upload, m_services.ui, registerSong);
}

} // namespace virelle
