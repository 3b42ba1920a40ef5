#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Scene.h"
#include "screens/SceneParams.h"
#include "screens/community/challenge/ChallengeRules.h"
#include "screens/shell/QueuePopup.h"

namespace virelle {

class ChallengePage;
class RunShow;
struct Services;

/// The daily challenge's screen. It opens on the result of a run, or else on yesterday's reward
/// while that can be claimed, and either of these ends in today's song, countdown and standings.
///
/// Experience is granted the moment that it is earned; the animations only show it.
class DailyChallengeResult : public Scene {
public:
    explicit DailyChallengeResult(Services& services) : m_services(services) {}

    bool onKeyEvent() override;

protected:
    void sceneCreated(const SceneEvent& event) override;
    void sceneWillEnter(const SceneEvent& event) override;
    void sceneEntered(const SceneEvent& event) override;
    void sceneWillExit(const SceneEvent& event) override;
    void sceneExited(const SceneEvent& event) override;

private:
    void addPage();
    /// Answers whether there is a reward to claim.
    bool showPreviousChallenge();
    void showTodayChallenge();
    void markAsToday();
    void refreshStandings();
    void collectRewardIfAsked();

    void claimReward();
    /// Unless the run's experience has been granted with its record.
    ExpGain grantRunExp(const ChallengeRunResult& run);
    /// Of experience that is about to be granted, or that has been to a total of `expBefore`.
    /// Queues the level-up popup if one will be due.
    ExpGain announceGain(int amount, std::optional<int> expBefore = {});
    void addPopupNewSongToQueue();
    void removePopupNewSongFromQueue();

    void suggestSignIn();
    void playChallengeSong();
    void hide();
    void leaveFor(const std::string& sceneName, PlayParams params);
    void updateInfoInPreviousScene() const;

    const SongRecord* songOf(const std::optional<ChallengeStandings>& challenge) const;
    const SongRecord* getNowChallengeSong() const;
    void guarded(const char* operation, const Action& action) const;

    Services& m_services;
    std::string m_previousScene;
    Handle<ChallengePage> m_page;
    /// Only after a run.
    Handle<RunShow> m_runShow;
    int m_rewardExp = 0;
    std::optional<QueuePopup::Ticket> m_queuedLevelUp;
    bool m_isTodayChallenge = false;
    /// The entry animation runs, and the player cannot leave.
    bool m_lockTouch = false;
    bool m_isLeaving = false;
};

} // namespace virelle
