#include "core/SceneNames.h"
#include "gallery/Tours.h"
#include "gallery/Visitor.h"

namespace virelle::test {

namespace {

// The community's screens that no screen of the app opens, entered as a developer would.

RankRow friendNamed(const std::string& facebookId, const std::string& name, int score,
                    bool me = false) {
    return {.user = {.facebookId = facebookId, .displayName = name}, .score = score, .me = me};
}

void olderLeaderboard(Visitor& visitor) {
    visitor.arriveIn(sceneNames::leaderBoard,
                     LeaderBoardParams{.title = "Test title song",
                                       .rankData = {friendNamed("4", "Clara Wieck", 1234),
                                                    friendNamed("5", "ليلى حداد", 1200),
                                                    friendNamed("6", "山田 花子", 990, true),
                                                    friendNamed("7",
                                                                "Maximilian Alexander von "
                                                                "Hohenberg-Wittelsbach",
                                                                870)}});
    visitor.wait(1s);
    visitor.photograph("older-leaderboard");
    visitor.quit();
}

} // namespace

std::vector<Tour> olderCommunityTours() {
    return {{"older-leaderboard", olderLeaderboard}};
}

} // namespace virelle::test
