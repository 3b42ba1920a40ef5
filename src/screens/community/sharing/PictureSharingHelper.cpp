/*
 * Takes one share from the button press to the post. A signed-in player goes straight to
 * shareToSocial(); the others get there through the name form or through a sign-in that fetches
 * the leaderboard again. From there the rank is picked, drawn, saved after a short wait, uploaded
 * and handed to the post. The waits, requests and dialogs are given the helper as owner, and
 * finish() clears the picture and the wait notice on success, on failure and in the destructor.
 */
#include "screens/community/sharing/PictureSharingHelper.h"

#include "core/Device.h"
#include "core/language/Localizer.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/graphics/Snapshot.h"
#include "engine/io/Text.h"
#include "engine/time/Timers.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/social/FacebookV4Manager.h"
#include "screens/Services.h"
#include "screens/community/leaderboard/SocialSharingUtils.h"
#include "screens/community/leaderboard/SongLeaderboard.h"
#include "screens/community/sharing/DisplayNameForm.h"
#include "screens/community/sharing/PictureSharingBuilder.h"
#include "screens/community/sharing/SharingData.h"
#include "screens/play/PopupController.h"
#include "ui/Ui.h"
#include "ui/dialog/AndroidDialog.h"

namespace virelle {

namespace {

// The same name for each share, so pictures do not pile up in the folder.
constexpr char pictureFile[] = "sharing_picture.png";
/// These two let the avatars and the flag arrive.
constexpr Milliseconds afterRefresh = 500ms;
constexpr Milliseconds beforeSaving = 100ms;

// Fills the two tokens of the translated text: with rank 4 and score 1200, "<number1>" becomes 4
// and "<number2>" becomes 1200. A translation may put them in either order or leave one out.
std::string postTextOf(const Ui& ui, const SharePictureData& shareData) {
    const std::string withRank = replaceAll(ui.getString(StringKey::CONTENT_SHARE_TO_FRIEND),
                                            "<number1>", std::to_string(shareData.rankNumber));
    return replaceAll(withRank, "<number2>", std::to_string(shareData.recordData.me.scoreViolin));
}

} // namespace

PictureSharingHelper::PictureSharingHelper(Services& services, Options options)
    : m_services(services), m_options(std::move(options)), m_pleaseWait(services.ui) {}

PictureSharingHelper::~PictureSharingHelper() {
    // The picture is a child of the root view and not of the helper, so it would stay there if the
    // helper went without removing it.
    finish();
}

void PictureSharingHelper::startSharingProgress() {
    if (m_services.online.user.isSignedInUser())
        shareToSocial();
    else
        loginToShare();
}

void PictureSharingHelper::loginToShare() {
    Ui& ui = m_services.ui;
    const std::string offer = ui.getString(StringKey::CONTENT_LOGIN_TO_SHARE) + " " +
                              ui.getString(StringKey::QUESTION_LOGIN_NOW);
    // A "no" does not end the share: it leads to the name form, and the player's row is shared
    // under that name.
    ui.dialog.ask(StringKey::TITLE_LOGIN_TO_SHARE, offer, *this, [this](bool isYes) {
        if (isYes)
            showPopupLogin();
        else
            createDialogSetDisplayName();
    });
}

void PictureSharingHelper::createDialogSetDisplayName() {
    Ui& ui = m_services.ui;
    auto& form = stage().add<DisplayNameForm>(ui);
    auto& dialog = stage().add<AndroidDialog>(
        ui, {.title = ui.getString(StringKey::QUESTION_SHOW_NAME),
             .bodyObject = form,
             .buttons = {ui.localizer.toUpperCase(ui.getString(StringKey::LABEL_SHOW_OFF))},
             .width = 420 * dp});
    dialog.clicked.connect(*this, [this, &form](std::size_t) {
        // Read at the click, so it holds all that was typed. getSharingData() later writes it into
        // the player's row.
        m_unloginName = form.name();
        shareToSocial();
    });
    dialog.show();
    form.select(true);
}

void PictureSharingHelper::showPopupLogin() {
    // The sign-in goes on in the browser, and may outlast the share.
    const auto onAccountData = [self = Handle(*this), report = m_options.onLogin.getInfoCallback] {
        // The handle is empty once the helper is gone, so a late sign-in no longer touches it.
        if (self)
            self->refreshAndShare();
        // A copy taken from the options, because those go with the helper.
        report();
    };
    PopupController::showLoginPortal(m_services, m_options.rootView,
                                     {.loginCallback = m_options.onLogin.loginCallback,
                                      .getInfoCallback = {m_services.ui, onAccountData}});
}

void PictureSharingHelper::refreshAndShare() {
    m_pleaseWait.show();
    fetchLeaderboard(m_services, m_options.songId, *this, [this](const LeaderboardData& data) {
        // The option is a reference, so this overwrites the screen's own lists. The callback must
        // come after it, to find the new ones.
        m_options.data = data;
        runIfSet(m_options.onReceivedLeaderboardData);
        timers().after(afterRefresh, *this, [this] { shareToSocial(); });
    });
}

void PictureSharingHelper::shareToSocial() {
    // The lists may date from before a sign-in.
    validateLeaderboardData(m_options.data, m_options.songId, m_services.online.user);
    // Works on the lists in place: the rows it picks are changed there before they are copied.
    const auto shareData =
        getSharingData(m_services, m_options.data, m_options.songId, m_unloginName);
    if (!shareData)
        return showDialogSharingFailed();

    createSharingPicture(*shareData);
    m_pleaseWait.show();
    // The text is made now and captured by value, as the share data is a local that is gone when
    // the timer fires.
    timers().after(beforeSaving, *this, [this, postText = postTextOf(m_services.ui, *shareData)] {
        uploadFileToServer(postText);
    });
}

void PictureSharingHelper::createSharingPicture(const SharePictureData& shareData) {
    m_sharingPicture = m_options.rootView.add<PictureSharingBuilder>(m_services.online, shareData);
    // The builder draws around its origin, so the device's centre puts the whole picture in the
    // middle.
    m_sharingPicture->setPosition({device().centerX, device().centerY});
    m_sharingPicture->toBack();
}

void PictureSharingHelper::uploadFileToServer(const std::string& postText) {
    const Path file = m_services.platform.folders.documents / pictureFile;
    // The handle is empty if the picture went away during the wait, for example with the root
    // view. That ends the share just as a failed save does.
    if (!m_sharingPicture || !Snapshot::of(*m_sharingPicture).save(file))
        return showDialogSharingFailed();

    m_services.online.firebase.uploadSharingPicture(
        file, *this, [this, postText](const std::optional<std::string>& downloadUrl) {
            if (!downloadUrl)
                return showDialogSharingFailed();
            // The post needs only the URL, so the picture and the notice can go before it opens.
            finish();
            // A post whose page cannot open fails as an upload does.
            m_services.online.facebook.postToMyWall(
                {.name = "Violin Virelle", .description = postText, .picture = *downloadUrl}, *this,
                [this](bool isShown) {
                    if (!isShown)
                        showDialogSharingFailed();
                });
        });
}

// May run several times in one share, such as after the upload and again on destruction. The
// handle keeps it from touching a picture that is already gone.
void PictureSharingHelper::finish() {
    if (m_sharingPicture)
        m_sharingPicture->removeSelf();
    m_pleaseWait.hide();
}

void PictureSharingHelper::showDialogSharingFailed() {
    // Comes first, so that the error is not shown together with the wait notice.
    finish();
    Ui& ui = m_services.ui;
    ui.dialog.tell(StringKey::TITLE_ERROR, ui.getString(StringKey::NETWORK_REQUEST_ERROR));
}

} // namespace virelle
