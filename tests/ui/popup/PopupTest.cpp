/*
 * Checks popups and the stack of open entries in `ui.showPopup`, which decides who gets the back
 * key. Showing puts a popup on the stack, hiding takes it off at once while the animation still
 * runs. Completion actions log into `events`, so the tests can tell a finished animation from one
 * that was cut short.
 */
#include "ui/popup/Popup.h"

#include "ui/WidgetFixture.h"
#include "ui/popup/SlidePopup.h"

namespace virelle::test {

class PopupTest : public WidgetFixture {
protected:
    // The rectangle's offset of 70 tests the centring: setContent comes after it is added, and the
    // content still rests at 540 to 740, around the middle of the stage.
    Popup& makePopup(const Popup::Options& options = {}) {
        auto& popup = stage().add<Popup>(ui, options);
        popup.content().add<Rectangle>({.x = 70, .width = 200, .height = 100});
        popup.setContent();
        return popup;
    }
};

TEST_F(PopupTest, BlocksTheScreenFromItsShowingUntilItHasHidden) {
    auto& popup = makePopup();
    note(popup.onShow, "onShow");
    note(popup.onHide, "onHide");
    popup.show(noting("shown"));
    runFrames(290ms);
    EXPECT_THAT(events, IsEmpty());
    // A corner outside the content is clicked, which shows that the whole screen is covered while
    // the popup opens.
    click({5, 5});
    EXPECT_EQ(pressesOnFloor, 0);
    runFrames(10ms);

    popup.hide(noting("hidden"));
    EXPECT_TRUE(ui.showPopup.isEmpty());
    runFrames(200ms);
    EXPECT_THAT(events, ElementsAre("onShow", "shown", "onHide", "hidden"));
    click({5, 5});
    EXPECT_EQ(pressesOnFloor, 1);
}

TEST_F(PopupTest, TheLaterOfAnOpeningAndAClosingWins) {
    using Move = void (Popup::*)(Action);
    auto& popup = makePopup();
    // Each pairing runs with a pause of 50 ms, which cuts the animations short, and of 500 ms,
    // which lets them finish. Each must end fully open and in place, with one entry on the stack,
    // not two.
    for (const Move close : {&Popup::hide, &Popup::flyOut}) {
        for (const Move open : {&Popup::show, &Popup::flyIn}) {
            for (const auto pause : {50ms, 500ms}) {
                (popup.*open)({});
                runFrames(pause);
                (popup.*close)({});
                runFrames(pause);
                (popup.*open)({});
                runFrames(500ms);
                EXPECT_TRUE(popup.isVisible && popup.alpha == 1);
                EXPECT_EQ(popup.content().contentBounds(), (Bounds{540, 310, 740, 410}));
                EXPECT_THAT(ui.showPopup.classNames(), ElementsAre("Popup"));
            }
        }
    }
    popup.show(noting("shown"));
    popup.hide();
    runFrames(500ms);
    EXPECT_FALSE(popup.isVisible);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(PopupTest, APopupForOneUseGivesOneAnswerAndGoes) {
    const Handle popup = makePopup({.removeOnHide = true});
    popup->show();
    popup->hide(noting("save"));
    runFrames(100ms);
    // The closing is already under way, so this answer is dropped. The handle turns false once the
    // popup has removed itself.
    popup->hide(noting("delete"));
    runFrames(300ms);
    EXPECT_THAT(events, ElementsAre("save"));
    EXPECT_FALSE(popup);
}

TEST_F(PopupTest, EntriesLeaveTheStackByIdentityAndWhenRemoved) {
    auto& lower = makePopup();
    auto& panel = stage().add<Group>();
    auto& upper = makePopup();
    lower.show();
    // The handler takes its own entry off the stack while the stack is calling it, which must
    // work.
    ui.showPopup.push(panel, [&] {
        ui.showPopup.remove(panel);
        return true;
    });
    upper.show(noting("shown"));
    EXPECT_TRUE(ui.showPopup.handleBackKey()) << "the key is the topmost entry's alone";
    EXPECT_TRUE(ui.showPopup.contains(panel));

    // This entry is at the bottom, not the top, so removal has to go by identity.
    lower.hide();
    EXPECT_THAT(ui.showPopup.classNames(), ElementsAre("Group", "Popup"));
    upper.removeSelf();
    EXPECT_TRUE(ui.showPopup.handleBackKey());
    runFrames(500ms);
    EXPECT_TRUE(ui.showPopup.isEmpty());
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(PopupTest, TheBackKeyGoesToTheShownEntryInFrontHoweverLateTheOthersCame) {
    auto& layer = stage().add<Group>();
    auto& front = stage().add<Group>();
    auto& behind = layer.add<Group>();
    const auto answering = [this](const char* name) {
        // The name just added is not empty, so the handler returns true and claims the key.
        return [this, name] { return !(events.emplace_back(name)).empty(); };
    };
    ui.showPopup.push(front, answering("front"));
    ui.showPopup.push(behind, answering("behind"));
    EXPECT_TRUE(ui.showPopup.handleBackKey());
    // `behind` was pushed last but is drawn under `front`, so it gets the key only now. Hiding its
    // parent `layer` is enough to rule it out as well.
    front.isVisible = false;
    EXPECT_TRUE(ui.showPopup.handleBackKey());
    layer.isVisible = false;
    EXPECT_FALSE(ui.showPopup.handleBackKey()) << "nothing that is shown covers the scene";
    EXPECT_THAT(events, ElementsAre("front", "behind"));
}

TEST_F(PopupTest, ASheetSlidesInFromItsEdgeAndOutAgain) {
    auto& sheet = stage().add<NewPopup>();
    sheet.content().add<Rectangle>(box(200, 100));
    sheet.show(noting("shown"));
    // The sheet starts just below the screen, which is 720 high, and rises by its own 100.
    EXPECT_EQ(sheet.content().contentBounds().top, 720);
    runFrames(250ms);
    EXPECT_EQ(sheet.content().contentBounds(), (Bounds{540, 620, 740, 720}));
    sheet.hide(noting("hidden"));
    runFrames(250ms);
    EXPECT_FALSE(sheet.isVisible);
    EXPECT_THAT(events, ElementsAre("shown", "hidden"));
}

} // namespace virelle::test
