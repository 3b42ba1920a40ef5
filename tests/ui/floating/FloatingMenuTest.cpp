/*
 * Checks two floating menus: one that opens a column of buttons, and one whose entries can hold
 * further entries. A large rectangle behind the column menu reports the taps that reach it, so the
 * list of things heard shows both what a menu did and whether it let a press through.
 */
#include "support/Frames.h"
#include "support/Gestures.h"
#include "support/TestUi.h"
#include "ui/floating/FloatButtonManager.h"
#include "ui/floating/FloatButtonManagerViolin.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class FloatingMenuTest : public testing::Test, protected TestUi {
protected:
    FloatingMenuTest() {
        loadAtlases();
        // The screen rectangle is a member initializer and so already on the stage; the menu added
        // here lies above it. With a yDirection of -1 the second button stands above the first.
        m_menu = stage().add<FloatButtonManagerViolin>({.x = first.x,
                                                        .y = first.y,
                                                        .yDirection = -1,
                                                        .buttons = {entry("one"), entry("two")}});
        m_screen.tap.connect(m_screen, [this](const TapEvent&) {
            m_heard.push_back("screen");
            return true;
        });
    }

    FloatMenuButtonSpec entry(const std::string& name) {
        return {.normalIcon = "btn_back.png", .label = name, .action = [this, name] {
                    m_heard.push_back(name);
                }};
    }

    static void clickAndWait(Point place) {
        click(place);
        runFrames(900ms);
    }

    static constexpr Point first{1000, 600};
    static constexpr Point second{1000, 470};
    static constexpr Point elsewhere{100, 100};
    std::vector<std::string> m_heard;
    Rectangle& m_screen = stage().add<Rectangle>({.width = 4000, .height = 4000});
    Handle<FloatButtonManagerViolin> m_menu;
};

TEST_F(FloatingMenuTest, OpensAtTheFirstPressAndReportsLaterOnesUntilItIsClosed) {
    // The menu is closed, so nothing covers this place yet and the screen hears the tap.
    clickAndWait(second);
    // The first press only opens the menu, the next two report their buttons, and the one
    // elsewhere closes it without reaching the screen.
    for (const Point place : {first, first, second, elsewhere})
        clickAndWait(place);
    EXPECT_FALSE(m_menu->isOpened());
    clickAndWait(elsewhere);
    EXPECT_THAT(m_heard, ElementsAre("screen", "one", "two", "screen"));
}

TEST_F(FloatingMenuTest, ACloseDuringTheOpeningIsCarriedOutAfterwards) {
    m_menu->show();
    runFrames(100ms);
    m_menu->closeMenu([this] { m_heard.push_back("closed"); });
    // 500 ms after the opening began, the postponed close is not finished: its callback has not
    // run and taps are still held back. By 700 ms both have changed.
    runFrames(400ms);
    click(elsewhere);
    EXPECT_THAT(m_heard, IsEmpty());
    runFrames(200ms);
    click(elsewhere);
    EXPECT_THAT(m_heard, ElementsAre("closed", "screen"));
}

TEST_F(FloatingMenuTest, TheNestedMenuGoesDownALevelAndBackAndReportsALeaf) {
    const std::string icon = "btn_back.png";
    const FloatMenuEntry leaf{.name = "slow", .sprite = icon};
    auto& menu = stage().add<FloatButtonManager>(
        {.entries = {{.name = "speed", .sprite = icon, .children = {leaf}}},
         .labelText = [](const std::string& key) { return key; }});
    menu.setPosition(elsewhere);
    Point entryPlace;
    std::vector<std::string> events;
    // Connected before the first click, because the entry's place is known only from this signal.
    menu.showButton.connect(menu, [&](const std::string& name, ActionZoomButton& button) {
        events.push_back("show " + name);
        entryPlace = button.contentBounds().center();
    });
    menu.chosen.connect(menu, [&](const std::string& name) { events.push_back(name); });

    clickAndWait(elsewhere);
    // The list copies entryPlace once, after the menu has opened, so later updates do not change
    // it; this works because a single entry appears at the same spot on either level. A press on
    // the menu's own button, at elsewhere, goes back up a level.
    for (const Point place : {entryPlace, elsewhere, entryPlace, entryPlace})
        clickAndWait(place);
    EXPECT_THAT(events, ElementsAre("show speed", "show slow", "show speed", "show slow", "slow"));
    EXPECT_EQ(menu.state(), FloatButtonManager::State::Menu);
}

} // namespace
} // namespace virelle::test
