/*
 * Checks the friends' leaderboard scene, which shows the title and rows handed to it as parameters
 * and needs no backend here. Each test launches the app, enters the scene through enter(), and
 * reads names and row colours off the screen. The optional previous scene in the parameters
 * decides whether going back leads anywhere.
 */
#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/graphics/Snapshot.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/SceneParams.h"
#include "support/ScreenTest.h"

namespace virelle::test {
namespace {

using ::testing::ElementsAre;

constexpr Color ownRow = Color::rgb(255, 217, 135);

// The name doubles as the uid, so names must differ within a list.
RankRow friendNamed(const std::string& name, int score, bool me = false) {
    return {.user = {.uid = name, .displayName = name}, .score = score, .me = me};
}

class LeaderBoardTest : public ScreenTest {
protected:
    static LeaderBoardParams friends(std::optional<std::string> previousScene = {}) {
        // The scores are already in falling order, so these rows show that the order is kept, not
        // that the scene sorts.
        return {.title = "Ode to Joy",
                .rankData = {friendNamed("Ann", 2900), friendNamed("Me", 2400, true),
                             friendNamed("Bob", 1200)},
                .previousScene = std::move(previousScene)};
    }

    void enter(LeaderBoardParams params) {
        runtime().dispatch([params = std::move(params)] {
            scenes().openScene(sceneNames::leaderBoard, {.params = params});
        });
        wait(1s);
    }

    /// The names and scores from the top, as the rows show them.
    std::vector<std::string> rows() const {
        std::vector<std::string> seen;
        for (const std::string& text : look().texts()) {
            // Recognises just the names used in these tests. A friend with a new name has to be
            // added here, or the row is silently missing from the result.
            if (text == "Ann" || text == "Me" || text == "Bob" || text == "Cid")
                seen.push_back(text);
        }
        return seen;
    }

    Color rowColourOf(const std::string& name) const {
        const Bounds box = boxOf(name);
        return Snapshot::ofScreen().colorAt({box.right + 30, box.center().y});
    }
};

TEST_F(LeaderBoardTest, ListsTheFriendsInOrderAndMarksThePlayersOwnRow) {
    start();
    enter(friends());
    EXPECT_TRUE(sees("Ode to Joy"));
    EXPECT_THAT(rows(), ElementsAre("Ann", "Me", "Bob"));
    EXPECT_TRUE(sees("2900"));
    EXPECT_TRUE(sees("Invite friends"));
    EXPECT_EQ(rowColourOf("Me"), ownRow);
    EXPECT_NE(rowColourOf("Ann"), ownRow);
}

TEST_F(LeaderBoardTest, EachEntryShowsOnlyItsOwnListAndTitle) {
    start();
    enter(friends());
    // Enters the scene again while it is already open, so rows or a title left over from the first
    // list would show up here.
    enter({.title = "Greensleeves", .rankData = {friendNamed("Cid", 10)}});
    EXPECT_FALSE(sees("Ode to Joy"));
    EXPECT_THAT(rows(), ElementsAre("Cid"));

    enter({.title = "Nobody yet"});
    // ElementsAre() without arguments matches an empty list and nothing else.
    EXPECT_THAT(rows(), ElementsAre());
    EXPECT_TRUE(sees("Invite friends"));
}

TEST_F(LeaderBoardTest, BackStaysWithoutAPreviousSceneAndSlidesBackToOne) {
    start({.scene = sceneNames::playWithChords});
    // No previous scene is given, so the back key has no target, although the app did come from
    // another scene.
    enter(friends());
    back(1s);
    EXPECT_EQ(look().scene, sceneNames::leaderBoard);

    enter(friends(sceneNames::playWithChords));
    tap("btn_back.png", 1s);
    EXPECT_EQ(look().scene, sceneNames::playWithChords);
}

} // namespace
} // namespace virelle::test
