#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Handle.h"
#include "online/account/LoginCallbacks.h"
#include "screens/community/leaderboard/PleaseWait.h"

#include <string>

namespace virelle {

class DisplayObject;
class Group;
struct LeaderboardData;
struct Services;
struct SharePictureData;

/// Shares a picture of the player's rank in one song. A player who is signed out first signs in or
/// chooses a name; then the picture is drawn, saved, uploaded and offered as a post.
///
/// A screen makes one for each press of its share button. Destroying it ends the share.
///
///     m_sharing = std::make_unique<PictureSharingHelper>(
///         services, PictureSharingHelper::Options{.data = m_data, .rootView = view, .songId =
///         id});
///     m_sharing->startSharingProgress();
class PictureSharingHelper : public Owner {
public:
    struct Options {
        /// The screen's own, which must outlive the helper. A sign-in replaces it by a fresh one.
        LeaderboardData& data;
        /// Takes the sign-in popup, and the picture behind all else while that is saved.
        Group& rootView;
        std::string songId;
        /// For a sign-in that the share starts. They run even when the share has ended by then.
        LoginCallbacks onLogin;
        /// `data` has been replaced.
        Action onReceivedLeaderboardData;
    };

    PictureSharingHelper(Services& services, Options options);
    ~PictureSharingHelper() override;

    void startSharingProgress();

private:
    void loginToShare();
    void createDialogSetDisplayName();
    void showPopupLogin();
    void refreshAndShare();

    void shareToSocial();
    void createSharingPicture(const SharePictureData& shareData);
    void uploadFileToServer(const std::string& postText);
    void finish();
    void showDialogSharingFailed();

    Services& m_services;
    Options m_options;
    PleaseWait m_pleaseWait;
    std::string m_unloginName;
    Handle<DisplayObject> m_sharingPicture;
};

} // namespace virelle
