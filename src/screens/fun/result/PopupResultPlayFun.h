#pragma once

#include "music/SongRecord.h"
#include "screens/fun/result/RunReward.h"
#include "ui/popup/Popup.h"

namespace virelle {

class MaxScores;
class PictureSharingHelper;
class ResultSidebar;
class RewardButton;
class ScoreCard;
class SongStandings;
struct LoginCallbacks;
struct Services;

/// The page that closes a song of the fun mode. It counts the score up, then fills the level ring,
/// celebrates a new level, and ends on the song's leaderboard or an invitation to sign in. A scene
/// keeps one for all its songs.
///
///     popup.setResult({.score = 420, .averageAccuracy = 0.8, .song = song});
///     popup.show();
class PopupResultPlayFun : public Popup {
public:
    struct Result {
        int score = 0;
        /// From 0 to 1. It decides the stars of a song whose maximum score is not known.
        double averageAccuracy = 0;
        SongRecord song;
        /// The player's experience before the play's was granted together with its record. Absent
        /// when the popup is to grant it.
        std::optional<int> expBefore;
    };

    /// What the play earns.
    static ScoreGain gainOf(const MaxScores& maxScores, const Result& result);

    explicit PopupResultPlayFun(Services& services);
    ~PopupResultPlayFun() override;

    // These three come once the popup has closed.
    Signal<> playAgain;
    Signal<> selectSongBook;
    Signal<const SongRecord&> selectSong;
    /// The player's level or account has changed.
    Signal<> onLogin;
    /// The host answers these two as well, though the page has no button for them.
    Signal<> mainMenu;
    Signal<> selectRandomSong;

    /// Takes the run to show next, and grants its experience at once.
    void setResult(const Result& result);
    void show(Action done = {}) override;
    void hide(Action done = {}) override;
    /// Closes the leaderboard overlay, if that is up, and never the popup.
    bool onKeyEvent() override;
    void resumeFromLeaderboard() { m_isGlobalLeaderboardShowing = false; }
    /// Points at the songbook button until it is pressed, once in the app's life.
    void showTutorial();

private:
    void addButtons();
    void countUp();
    void runEffectFillLevel();
    void fillRing();
    void showLevelUp();
    void showLeaderboard();
    void openLeaderboard();
    void clearSide();

    void leaveFor(const char* target, const Signal<>& event);
    void share();
    void showPopupLogin();
    LoginCallbacks loginCallbacks();
    Callback<> carryOver();
    void processExistedAccount(std::optional<UserLevel> accountLevel);
    /// The operation, under the error guard.
    Action guarded(const char* name, void (PopupResultPlayFun::*operation)());

    Services& m_services;
    Group& m_page;
    Text& m_songTitle;
    Text& m_songArtist;
    ScoreCard& m_scoreCard;
    ResultSidebar& m_sidebar;
    RewardButton* m_btnShare = nullptr;
    RewardButton* m_btnSongBook = nullptr;

    Result m_result;
    double m_scoreInStar = 0;
    /// These two are absent for a recording or a shared song.
    std::optional<RunReward> m_reward;
    std::unique_ptr<SongStandings> m_standings;
    std::unique_ptr<PictureSharingHelper> m_sharing;
    /// Where the ring starts.
    UserLevel m_currentLevel;
    bool m_isCounting = false;
    bool m_lockTouch = false;
    bool m_isGlobalLeaderboardShowing = false;
};

} // namespace virelle
