/*
 * Checks the flat button's width, its action and the opacity of its background during and after
 * the ripple, then the layout of a button with a floating background. The looks are read from
 * snapshots, so frames must be run first to bring an animation to the moment in question.
 */
#include "ui/button/FlatButton.h"

#include "core/Device.h"
#include "engine/graphics/Snapshot.h"
#include "support/Frames.h"
#include "support/Gestures.h"
#include "support/TestUi.h"
#include "ui/button/ButtonWithFloatBackground.h"

#include <gtest/gtest.h>

namespace virelle::test {
namespace {

class FlatButtonTest : public testing::Test, protected TestUi {
protected:
    FlatButtonTest() {
        m_button.performAction.connect(m_button, [this] { ++m_actions; });
    }

    /// The opacity of the background, in a corner that the ripple does not reach.
    double shade() const { return Snapshot::of(m_button).colorAt({1, 1}).alpha; }

    static constexpr Point middle{200, 100};
    FlatButton& m_button =
        stage().add<FlatButton>({.width = 200, .pressEffect = true, .x = middle.x, .y = middle.y});
    int m_actions = 0;
};

TEST_F(FlatButtonTest, TakesItsWidthFromWhatItHolds) {
    const Rectangle::Options object{.width = 40, .height = 10};
    // The text overrules the given width of 500.
    EXPECT_EQ(stage().add<FlatButton>({.text = "OK", .width = 500}).width(), 64 * dp);
    // An object 40 wide with a padding of 8 on both sides makes 48; with no text, object or width
    // there is nothing to measure, and the constructor throws.
    EXPECT_EQ(stage().add<FlatButton>({.object = object, .padding = 8}).width(), 48);
    EXPECT_THROW(stage().add<FlatButton>({.height = 10}), std::invalid_argument);
}

TEST_F(FlatButtonTest, ATapActsAtOnceAndKeepsThePressedLookThroughTheRipple) {
    click(middle);
    EXPECT_EQ(m_actions, 1);
    runFrames(280ms);
    EXPECT_NEAR(shade(), 0.12, 0.01);
    // The shade fades evenly: half of 0.12 is left after 120 ms, nothing after 240 ms.
    runFrames(120ms);
    EXPECT_NEAR(shade(), 0.06, 0.01);
    runFrames(120ms);
    EXPECT_EQ(shade(), 0);
}

TEST_F(FlatButtonTest, OneMarkedDuringItsRippleStaysMarkedAndDeaf) {
    click(middle);
    m_button.setEnabled(false);
    m_button.setFocusState();
    // Long enough for the ripple and its fade to end, so a shade that remains comes from the focus
    // state.
    runFrames(1000ms);
    click(middle);
    EXPECT_NEAR(shade(), 0.28, 0.01);
    EXPECT_EQ(m_actions, 1);
}

TEST_F(FlatButtonTest, ANewLabelIsCentredWithItsIconAsIfBuiltThatWay) {
    loadAtlases();
    ButtonWithFloatBackground::Options options{
        .label = "LIKE", .icon = "btn_back.png", .labelColor = Color::black(), .width = 300};
    auto& relabelled = stage().add<ButtonWithFloatBackground>(options);
    // The assignment also changes options, so the button built below gets the new label from the
    // start.
    relabelled.setLabel(options.label = "UNLIKE");
    EXPECT_TRUE(Snapshot::of(relabelled) ==
                Snapshot::of(stage().add<ButtonWithFloatBackground>(options)));
}

} // namespace
} // namespace virelle::test
