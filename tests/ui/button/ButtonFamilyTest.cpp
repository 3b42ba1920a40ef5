/*
 * Plays simulated touches and frame time on a family of buttons and checks which signals they
 * send, how they look and whether a press gets past them to the floor. A test places its buttons,
 * connects their signals to handlers that mostly append to the events list, then presses, runs
 * frames and compares the list. Time counts as much as touch: a press soon after an action is
 * refused, and a zoom button acts only after its animation.
 */
#include "ui/WidgetFixture.h"
#include "ui/button/ActionButton.h"
#include "ui/button/ActionHoldButton.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/button/ExpandableButton.h"
#include "ui/button/RadioGroup.h"
#include "ui/button/ToggleButtonViolin.h"
#include "ui/button/ToggleMultyStatesButton.h"

namespace virelle::test {

using enum TouchPhase;

class ButtonFamilyTest : public WidgetFixture {
protected:
    static constexpr Point outside{900, 360};

    template <typename Type>
    Type& place(const typename Type::Options& options) {
        auto& button = stage().add<Type>(options);
        button.setPosition(middle);
        return button;
    }
    template <typename Type>
    Type& placeActing(const typename Type::Options& options) {
        auto& button = place<Type>(options);
        note(button.performAction, "action");
        return button;
    }
    // Rests 510 ms so that the next press is not refused for coming too soon: the first test sees
    // a refusal at 300 ms and an accepted press at 510 ms.
    static void clickAndRest(Point place) {
        click(place);
        runFrames(510ms);
    }
};

TEST_F(ButtonFamilyTest, RefusesAPressSoonAfterAnAction) {
    placeActing<ActionButton>({.normal = box(), .active = box()});
    click(middle);
    runFrames(300ms);
    // The refused press falls through to the floor, while the accepted one before it did not,
    // hence the count of 1.
    click(middle);
    EXPECT_EQ(events.size(), 1);
    EXPECT_EQ(pressesOnFloor, 1);
    runFrames(210ms);
    click(middle);
    EXPECT_EQ(events.size(), 2);
}

TEST_F(ButtonFamilyTest, LetsGoWithoutActing) {
    auto& button = placeActing<ActionButton>({.normal = box(), .active = box()});
    // None of these endings acts, so the presses can follow each other without a rest. Sliding
    // back to the middle does not arm the press again.
    const std::map<std::string, Action> endings{
        {"released outside with no move", [] { lift(outside); }},
        {"the window lost the focus", [] { runtime().cancelTouches(); }},
        {"slid off and back",
         [] {
             finger(Moved, outside);
             finger(Moved, middle);
             lift(middle);
         }},
    };
    for (const auto& [name, ending] : endings) {
        SCOPED_TRACE(name);
        finger(Began, middle);
        EXPECT_EQ(button.getDisplayState(), "active");
        ending();
        EXPECT_EQ(button.getDisplayState(), "normal");
        EXPECT_THAT(events, IsEmpty());
    }
}

TEST_F(ButtonFamilyTest, WithAListenerOnlyTheDistanceOfADragCancels) {
    auto& button = placeActing<ActionButton>({.normal = box(10, 100), .active = box(10, 100)});
    button.touchEventListener = [](const TouchEvent&) {};
    // The box is 10 wide and 100 high. A stray of 21 stays inside it, half the height being 50,
    // yet cancels; a stray of 15 leaves it, half the width being 5, yet acts. The cancelling one
    // must come first, because the list has to be empty before each press.
    for (const Point stray : {Point{0, 21}, Point{15, 0}}) {
        EXPECT_THAT(events, IsEmpty());
        finger(Began, middle);
        finger(Moved, middle + stray);
        lift(middle);
    }
    EXPECT_THAT(events, ElementsAre("action"));
}

TEST_F(ButtonFamilyTest, AZoomButtonSwellsAndActsOnceItHasSettled) {
    auto& button = placeActing<ActionZoomButton>({.normal = box()});
    button.setScale(2);
    finger(Began, middle);
    runFrames(100ms);
    // The growth of 10 * deviceScale on a width of 100 multiplies the scale set before: a
    // deviceScale of 1 would give 2 * 1.1 = 2.2.
    EXPECT_DOUBLE_EQ(button.xScale, 2 * (100 + 10 * deviceScale) / 100);
    lift(middle);
    // The action is still held back 80 ms after the release and has been sent by 90 ms.
    runFrames(80ms);
    EXPECT_THAT(events, IsEmpty());
    runFrames(10ms);
    EXPECT_THAT(events, ElementsAre("action"));
    EXPECT_EQ(button.xScale, 2);
    EXPECT_EQ(button.alpha, 1);
}

TEST_F(ButtonFamilyTest, ADisabledZoomButtonTakesThePressButNeverActs) {
    auto& button = placeActing<ActionZoomButton>({.normal = box(), .disabled = box()});
    note(button.disableAction, "too late");
    button.disabledSound = noting("sound");
    click(middle);
    // The action of the click is still pending here, so disableAction is sent in its place. The
    // press after that gives only the sound.
    button.setEnabled(false);
    runFrames(510ms);
    clickAndRest(middle);
    EXPECT_THAT(events, ElementsAre("too late", "sound"));
    EXPECT_EQ(button.getDisplayState(), "disabled");
    EXPECT_EQ(pressesOnFloor, 0);
}

TEST_F(ButtonFamilyTest, AZoomButtonDisabledUnderTheFingerComesToRest) {
    auto& button = placeActing<ActionZoomButton>({.normal = box()});
    finger(Began, middle);
    runFrames(100ms);
    button.setEnabled(false);
    lift(middle);
    runFrames(100ms);
    EXPECT_EQ(button.xScale, 1);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(ButtonFamilyTest, AZoomButtonRemovedAtItsReleaseSendsNothing) {
    auto& button = placeActing<ActionZoomButton>({.normal = box()});
    // This signal precedes the delayed action, so the button is gone by the time the action would
    // be due. Nothing may use the reference afterwards.
    button.startPerform.connect(*this, [&button] { button.removeSelf(); });
    clickAndRest(middle);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(ButtonFamilyTest, AZoomButtonShrinksOnlyATextThatIsTooWide) {
    auto& wide =
        place<ActionZoomButton>({.normal = box(), .text = "A long caption", .textPadding = 8});
    // A box 100 wide less a padding of 8 on both sides leaves 84 for the text.
    EXPECT_NEAR(wide.text()->contentWidth(), 84, 1e-9);
    EXPECT_EQ(place<ActionZoomButton>({.normal = box(), .text = "OK"}).text()->xScale, 1);
}

TEST_F(ButtonFamilyTest, AHoldButtonTimesItsLastPress) {
    auto& button = place<ActionHoldButton>({.normal = box(), .active = box()});
    note(button.held, "in");
    note(button.released, "out");
    Milliseconds timeHold{0};
    button.performAction.connect(*this, [&](Milliseconds time) { timeHold = time; });
    finger(Began, middle);
    runFrames(300ms);
    finger(Moved, outside);
    finger(Moved, middle);
    // Coming back under the finger starts a new hold, so the time reported is 400 ms and not 300 +
    // 400.
    runFrames(400ms);
    lift(middle);
    EXPECT_THAT(events, ElementsAre("in", "out", "in", "out"));
    EXPECT_EQ(timeHold, 400ms);
}

TEST_F(ButtonFamilyTest, AnExpandableButtonTellsAHoldFromATap) {
    auto& button = placeActing<ExpandableButton>({.zoomInNormal = box(), .zoomInActive = box()});
    note(button.onBeginHold, "begin");
    note(button.holding, "hold");
    note(button.releaseHold, "release");
    // 650 ms is long enough for the begin and two repeats, and its release sends no action; 200 ms
    // counts as a tap and sends nothing but the action.
    for (const auto time : {650ms, 200ms}) {
        finger(Began, middle);
        runFrames(time);
        lift(middle);
        runFrames(600ms);
    }
    EXPECT_THAT(events, ElementsAre("begin", "hold", "hold", "release", "action"));

    events.clear();
    finger(Began, middle);
    runFrames(300ms);
    button.setEnabled(false);
    runFrames(600ms);
    EXPECT_THAT(events, ElementsAre("begin")) << "a disabled one stops repeating";
}

TEST_F(ButtonFamilyTest, ACycleGoesOnFromTheStateThatWasSet) {
    auto& button =
        place<ToggleMultyStatesButton>({.active = {{"A", box()}, {"B", box()}, {"C", box()}}});
    button.toggle.connect(*this, [this](const std::string& name) { events.push_back(name); });
    clickAndRest(middle);
    // Setting a state sends no toggle, and the next press wraps from C, the last, to A.
    button.setState("C");
    clickAndRest(middle);
    EXPECT_THAT(events, ElementsAre("B", "A"));
    EXPECT_THROW(button.setStateByIndex(3), std::out_of_range);
}

TEST_F(ButtonFamilyTest, ARadioGroupKeepsOneMemberOn) {
    using enum RadioGroup::Direction;
    auto& group = stage().add<RadioGroup>();
    std::vector<ToggleButton*> members;
    for (int index = 1; index <= 3; ++index) {
        members.push_back(&place<ToggleButton>({.inactive = box(), .active = box()}));
        members.back()->x = 200 * index;
        group.addButton(std::to_string(index), *members.back(), index);
    }
    std::vector<RadioGroup::Direction> directions;
    group.selectedChange.connect(
        *this, [&](const RadioGroup::Change& change) { directions.push_back(change.direction); });

    // The second press on the same member neither switches it off nor reports a change. The rest
    // between presses keeps the pause after an action from hiding that.
    for (const int pressed : {2, 1, 1})
        clickAndRest(members[pressed]->position());
    group.setEnable(false, "1");
    clickAndRest(members[0]->position());

    EXPECT_THAT(directions, ElementsAre(Right, Left));
    for (std::size_t index = 0; index < members.size(); ++index)
        EXPECT_EQ(members[index]->getState(), index == 1);

    group.setEnable(true);
    // Names start at 1 and indexes at 0, so "3" is members[2]. Once removed, it can be on together
    // with members[1].
    group.removeButton("3");
    clickAndRest(members[2]->position());
    EXPECT_TRUE(members[1]->getState() && members[2]->getState()) << "it goes its own way";
}

TEST_F(ButtonFamilyTest, AChordToggleSwitchesTheOtherOff) {
    const ToggleButton::Options look{.inactive = box(), .active = box(), .text = "G"};
    auto& large = stage().add<ToggleButtonViolin>(2, look);
    auto& small = stage().add<ToggleButtonViolin>(6, look);
    small.setPosition(middle);
    large.chordToggles = small.chordToggles = {large, small};

    // The large toggle was given no position and is hit near the origin. Unlike a radio group, the
    // pair may end with both off.
    click({1, 1});
    EXPECT_EQ(large.text()->color, Color::black());
    click(middle);
    EXPECT_FALSE(large.getState());
    EXPECT_EQ(large.text()->color, Color::white());
    EXPECT_TRUE(small.getState());
    click(middle);
    EXPECT_FALSE(small.getState());
}

} // namespace virelle::test
