#pragma once

#include "engine/scene/Scene.h"
#include "screens/community/leaderboard/PleaseWait.h"

#include <memory>
#include <string>

namespace virelle {

class LeaderboardListView;
class LeaderboardScoreFeatureGroup;
class PictureSharingHelper;
struct LeaderboardData;
struct Services;

/// The overlay that shows one song's leaderboard, the player's place in it and a button to share
/// that. It shows the cached lists at once, and the backend's when they arrive.
///
/// It is opened with LeaderboardParams, and tells the play scene beneath when it has closed.
class GlobalLeaderboard : public Scene {
public:
    explicit GlobalLeaderboard(Services& services);
    ~GlobalLeaderboard() override;

    bool onKeyEvent() override;

private:
    void sceneCreated(const SceneEvent& event) override;
    void sceneExited(const SceneEvent& event) override;

    void addBackdrop();
    void addHeader();
    void addCard(const LeaderboardData& data);
    void addColumn();
    void addSongInfo(Group& column, double width);
    void addScorePanel(Group& column, double width);

    void requestData();
    void updateRankTitle();
    std::string rankTitle(int rank) const;
    void share();
    void replaceMeRows();

    Services& m_services;
    std::string m_songId;
    PleaseWait m_pleaseWait;
    Handle<LeaderboardListView> m_card;
    Handle<LeaderboardScoreFeatureGroup> m_scorePanel;
    std::unique_ptr<PictureSharingHelper> m_sharing;
};

} // namespace virelle
