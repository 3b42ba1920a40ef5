/*
 * Shows a ControlPanel by itself, with the fixture as its host, and notes the menu actions and the
 * resumes that the panel reports. The notes are cleared before each showing, so the counts belong
 * to one visit to the panel. Rows are tapped by their label or icon, links are checked by the
 * address in the log, and the header by the data of the player.
 */
#include "screens/controls/ControlPanel.h"

#include "online/Online.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Session.h"
#include "screens/Services.h"
#include "support/ScreenTest.h"
#include "support/StartUp.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ControlPanelTest : public ScreenTest {
protected:
    // Connects the host once for each panel, apart from showing it, so a panel that is shown again
    // does not report twice.
    ControlPanel& addPanel(PlayMode mode) {
        auto& panel = view().add<ControlPanel>(services(), mode);
        panel.performAction.connect(panel,
                                    [this](MenuAction action) { actions.push_back(action); });
        panel.resumeGameplay.connect(panel, [this] { ++resumes; });
        return panel;
    }

    void open(ControlPanel& panel) {
        actions.clear();
        resumes = 0;
        panel.show();
        wait(settleTime);
    }

    std::vector<MenuAction> actions;
    int resumes = 0;
};

TEST_F(ControlPanelTest, TheHostHearsItsRowsAndResumesOnlyAfterThoseThatOpenNothing) {
    start();
    const struct {
        PlayMode mode;
        const char* label;
        MenuAction action;
        // A row that hands over to something else leaves the game paused, hence 0; showing the
        // assistants opens nothing, so the panel itself resumes the game.
        int resumes;
    } rows[] = {
        {PlayMode::Fun, "Show assistants", MenuAction::SetAssistantVisibility, 1},
        {PlayMode::Fun, "Settings", MenuAction::OpenSetting, 0},
        {PlayMode::Chords, "Choose chords", MenuAction::SelectChord, 0},
        {PlayMode::Chords, "icon_record_big.png", MenuAction::RecordNewSong, 0},
        {PlayMode::Notes, "icon_free_play.png", MenuAction::ResetToFreeMode, 0},
        {PlayMode::Notes, "Free play", MenuAction::ResetToFreeMode, 0},
        {PlayMode::Notes, "Zoom", MenuAction::ZoomContentView, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // A new panel for each row, because the mode is fixed when the panel is made and decides
        // which rows there are.
        open(addPanel(row.mode));
        tap(row.label);
        EXPECT_THAT(actions, ElementsAre(row.action));
        EXPECT_EQ(resumes, row.resumes);
        EXPECT_EQ(topPopup(), "");
    }
}

TEST_F(ControlPanelTest, ALinkOpensItsAddressAndResumes) {
    // The links need addresses here, as a row without one is not shown.
    start({.options = nameEveryAddress});
    ControlPanel& panel = addPanel(PlayMode::Fun);
    for (const auto& [label, url] :
         {std::pair{"Rate and review", "https://example.org/store"},
          {"Send feedback", "mailto:help@example.org?subject=Violin%20Virelle%20Feedback&body="},
          {"Like us on Facebook", "https://example.org/social"},
          {"Become a tester", "https://example.org/testers"}}) {
        // One panel serves for all four links. Opening it resets the counts, and reading the log
        // drops the address of the round before, so exactly one is expected each time.
        open(panel);
        tap(label);
        EXPECT_THAT(log("openUrl"), ElementsAre(::testing::Field(&LogEvent::url, url)));
        // The panel opens the link itself: the host gets no action, just the resume.
        EXPECT_THAT(actions, IsEmpty());
        EXPECT_EQ(resumes, 1);
    }
}

TEST_F(ControlPanelTest, NoRowLeadsToAnAddressThatIsNotNamed) {
    start({.options = [](AppOptions& options) {
        // One address is named and the others stay as they are by default, so a single link row
        // remains.
        options.platform.deployment.links.testers = "https://example.org/testers";
    }});
    open(addPanel(PlayMode::Fun));
    EXPECT_TRUE(sees("Become a tester"));
    for (const char* label : {"Rate and review", "Send feedback", "Like us on Facebook"})
        EXPECT_FALSE(sees(label)) << label;
}

TEST_F(ControlPanelTest, TheHeaderFollowsThePlayer) {
    start();
    ControlPanel& panel = addPanel(PlayMode::Fun);
    UserData& player = services().online.user.userData;
    // Set before the panel is shown; 150 points appear as level 2.
    player.exp = 150;
    open(panel);
    EXPECT_TRUE(sees("Level 2"));
    tap("SIGN IN");
    EXPECT_EQ(topPopup(), "PopupLogin");
    back();

    // Session and user data are filled in without a server, and onLoggedIn() is called by hand.
    // The panel is still open and has to redraw its header on the spot.
    services().online.parseClient.session().start("r:u1");
    player.uid = "u1";
    player.providerId = Provider::Google;
    player.displayName = "Player One";
    panel.onLoggedIn();
    EXPECT_TRUE(sees("Player One"));
    EXPECT_FALSE(sees("SIGN IN"));
    back();
    // One resume for the panel; the back key that closed the login before it must not have added
    // another.
    EXPECT_EQ(resumes, 1);
}

} // namespace
} // namespace virelle::test
