/*
 * Checks the size, ripple, focus shade and disabled state of the leaderboard's flat button. The
 * fixture puts one button on a test stage and counts its actions and touches, while shade() reads
 * the background's opacity from a snapshot. Time passes through runFrames(), so a ripple needs
 * frames before the shade is read.
 */
#include "screens/community/leaderboard/LeaderboardFlatButton.h"

#include "core/Device.h"
#include "engine/graphics/Snapshot.h"
#include "support/Frames.h"
#include "support/Gestures.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

namespace virelle::test {
namespace {

class LeaderboardFlatButtonTest : public testing::Test, protected TestUi {
protected:
    LeaderboardFlatButtonTest() {
        m_button.performAction.connect(m_button, [this] { ++m_actions; });
    }

    /// The opacity of the background, in a corner that the ripple does not reach.
    double shade() const { return Snapshot::of(m_button).colorAt({1, 1}).alpha; }

    static constexpr Point middle{200, 100};
    // TestUi is a base class and so is built before the members, which is why stage() can be used
    // in this initializer. The reference stays valid only as long as the stage keeps the button.
    LeaderboardFlatButton& m_button = stage().add<LeaderboardFlatButton>(
        {.text = "MORE", .pressEffect = true, .touchEventListener = [this](const TouchEvent&) {
             ++m_touches;
         }});
    int m_actions = 0;
    int m_touches = 0;
};

TEST_F(LeaderboardFlatButtonTest, PadsBothSidesOfAnObjectAndKeepsANarrowLabelAtItsLeast) {
    const Rectangle::Options object{.width = 40, .height = 10};
    struct Case {
        LeaderboardFlatButton::Options options;
        double width;
    };
    // A short label stays at 64 dp even when a width of 500 is asked for. An object gets the
    // padding on both sides: 40 + 2 * 8 = 56, or 100 + 2 * 8 = 116 when a width is given.
    const Case cases[] = {
        {{.text = "OK"}, 64 * dp},
        {{.text = "OK", .width = 500}, 64 * dp},
        {{.object = object, .padding = 8}, 56},
        {{.object = object, .padding = 8, .width = 100}, 116},
        {{.object = object}, 40},
    };
    for (const Case& test : cases)
        EXPECT_EQ(stage().add<LeaderboardFlatButton>(test.options).width(), test.width);
}

TEST_F(LeaderboardFlatButtonTest, RipplesOnAPressAndIsMarkedMoreStronglyThanTheToolkits) {
    m_button.setPosition(middle);
    click(middle);
    EXPECT_EQ(m_actions, 1);
    EXPECT_EQ(m_touches, 1);
    // Gives the ripple time to fade, so that the shade measured next comes from the focused state
    // alone.
    runFrames(1000ms);
    EXPECT_EQ(shade(), 0);
    m_button.toFocusedState();
    EXPECT_NEAR(shade(), 0.3, 0.01);
    m_button.toDefaultState();
    EXPECT_EQ(shade(), 0);
}

TEST_F(LeaderboardFlatButtonTest, ADisabledButtonIgnoresTouches) {
    m_button.setPosition(middle);
    m_button.setEnabled(false);
    click(middle);
    runFrames(1000ms);
    EXPECT_EQ(m_actions, 0);
    EXPECT_EQ(shade(), 0);
    m_button.setEnabled(true);
    // The same click now works, which shows that the first one was ignored because of the disabled
    // state and not because it missed the button.
    click(middle);
    EXPECT_EQ(m_actions, 1);
}

} // namespace
} // namespace virelle::test
