/*
 * Tests the shared behaviour of widgets: alignment on the screen, display states, attention, bars
 * and rows of items, and effects. Objects are put on the stage, changed through the function under
 * test, then measured by their bounds or scale, often after running frames for an exact time.
 * Callbacks and held buttons leave their names in the fixture's events, so that list shows both
 * what ran and in which order.
 */
#include "ui/WidgetFixture.h"
#include "ui/button/ActionHoldButton.h"
#include "ui/group/HorizontalGroup.h"
#include "ui/group/ListItem.h"
#include "ui/widget/Effects.h"
#include "ui/widget/PopInEffect.h"

namespace virelle::test {

using WidgetTest = WidgetFixture;

TEST_F(WidgetTest, AlignsEdgesOnScreenWhateverTheParentsTransform) {
    auto& parent = stage().add<Group>();
    parent.setPosition({100, 50});
    parent.scale(2, -4);
    auto& object = parent.add<Rectangle>({.width = 30, .height = 10, .anchorX = 1});

    // The parent's scale of 2 and -4 makes the 30 by 10 rectangle 60 by 40 on screen. Aligning
    // works on those screen bounds, so top means the upper edge although the parent is flipped,
    // and the result spans 12 to 72 and 20 to 60.
    align(object, {.left = 12, .top = 20});
    EXPECT_EQ(object.contentBounds(), (Bounds{12, 20, 72, 60}));
    // The right edge goes 10 inside the 1280 wide screen, to 1270. No vertical edge is given, so
    // 20 to 60 stays.
    alignWithOrigin(object, {.right = 10});
    EXPECT_EQ(object.contentBounds(), (Bounds{1210, 20, 1270, 60}));
    EXPECT_TRUE(isWithinBounds(object, {1270, 60}));
}

TEST_F(WidgetTest, GlidesToAndFromAnAlignment) {
    auto& object = stage().add<Rectangle>(box());
    // The box is 100 wide around its position, so a left edge at 150 means x = 200, and half the
    // time brings it to 100.
    alignWithTransition(object, {.left = 150}, {.time = 100ms});
    runFrames(50ms);
    EXPECT_DOUBLE_EQ(object.x, 100);
    runFrames(50ms);
    // The object jumps to the alignment first, where a right edge at 0 means x = -50, and then
    // glides back to the place it had.
    moveFromAlignmentGroup(object, {.right = 0}, {.time = 100ms});
    EXPECT_DOUBLE_EQ(object.x, -50);
    runFrames(100ms);
    EXPECT_DOUBLE_EQ(object.x, 200);
}

TEST_F(WidgetTest, ShowsOneStateAtATimeAndNoneForAnUnknownName) {
    auto& widget = stage().add<Widget>(Widget::NoTouch);
    widget.addDisplayStates({{"on", box()}, {"off", box()}, {"absent", {}}});
    // The copy shares the object of the state it was made from, so showing "lit" makes the object
    // of "on" visible.
    widget.copyDisplayState("on", "lit");
    widget.setDisplayState("lit");
    EXPECT_TRUE(widget.stateObject("on").isVisible);
    EXPECT_FALSE(widget.stateObject("off").isVisible);

    // A state without an object counts as unknown. The refused change also drops the state shown
    // before, so none is left.
    EXPECT_THROW(widget.setDisplayState("absent"), std::invalid_argument);
    EXPECT_EQ(widget.getDisplayState(), std::nullopt);
}

TEST_F(WidgetTest, AsksForAttentionTwiceUnlessTouched) {
    auto& widget = stage().add<Widget>();
    widget.add<Rectangle>(box());
    widget.setAttention(true);
    // The waits add up to 4.99, 7, 18.99, 21 and 40 s. The widget is thus half faded at 7 s and 21
    // s, and is back at full alpha at 40 s.
    const std::pair<Milliseconds, double> moments[] = {
        {4990ms, 1}, {2010ms, 0.5}, {11990ms, 1}, {2010ms, 0.5}, {19000ms, 1}};
    for (const auto& [wait, alpha] : moments) {
        runFrames(wait);
        EXPECT_NEAR(widget.alpha, alpha, 0.01);
    }

    // Asking again starts the sequence afresh. 7 s is the moment of the first fade, so the click
    // has to undo it.
    widget.setAttention(true);
    runFrames(7000ms);
    click({0, 0});
    runFrames(500ms);
    EXPECT_EQ(widget.alpha, 1);
}

TEST_F(WidgetTest, AnItemBarKeepsItsListStacked) {
    auto& bar = stage().add<VerticalItemBar>();
    const auto tops = [&bar] {
        std::vector<double> edges;
        for (std::size_t index = 0; index < bar.itemCount(); ++index)
            edges.push_back(bar.getAtIndex(index)->contentBounds().top);
        return edges;
    };
    for (const double height : {40, 60, 20})
        bar.addItemAtBottom(box(100, height), 5);
    // Heights of 40, 60 and 20 with gaps of 5 stand at 0, 45 and 110. The new item of 30 takes 45
    // and pushes the later ones down by 35, to 80 and 145.
    auto& inserted = bar.addItemAtIndex(box(100, 30), 5, 1);
    EXPECT_THAT(tops(), ElementsAre(0, 45, 80, 145));
    bar.setItemIndex(inserted, 2);
    EXPECT_THAT(tops(), ElementsAre(0, 45, 110, 145));
    EXPECT_TRUE(bar.removeItem(inserted, true));
    // An item added at the top goes above the others without moving them: 10 high with a gap of 2
    // puts it at -12.
    bar.addItemAtTop(box(100, 10), 2);
    EXPECT_THAT(tops(), ElementsAre(-12, 0, 45, 110));
    EXPECT_FALSE(bar.removeItem(stage()));
}

TEST_F(WidgetTest, ABarStartsAtItsBackgroundWhichStopsTouches) {
    auto& bar = stage().add<HorizontalItemBar>({.gap = 4, .background = box(400, 100)});
    EXPECT_EQ(bar.addItem(box(50)).contentBounds().left, -200);
    // The first box ends at -150. The gap given here is added to the bar's own: 4 + 6 puts the
    // second at -140.
    EXPECT_EQ(bar.addItem(box(50), 6).contentBounds().left, -140);
    auto& halved = stage().add<Rectangle>(box(100));
    // The bar must place the next item by the scaled width of 50, not the 100 the rectangle was
    // made with.
    halved.setScale(0.5);
    bar.addItem(halved);
    EXPECT_EQ(bar.addItem(box(10)).contentBounds().left, halved.contentBounds().right + 4);
    // This point is right of the last item but still on the 400 wide background, which keeps the
    // press from the floor.
    click({150, 10});
    EXPECT_EQ(pressesOnFloor, 0);
}

TEST_F(WidgetTest, TheCardNearestTheMiddleIsLargestAndOnTop) {
    auto& row = stage().add<HorizontalGroup>();
    std::vector<HorizontalGroup::Card*> cards;
    for (int count = 0; count < 2; ++count) {
        auto& card = stage().add<HorizontalGroup::Card>();
        card.content.add<Rectangle>(box(1280));
        row.addItemAtBottom(card);
        cards.push_back(&card);
    }
    row.updateOrder();
    // The cards are as wide as the screen, so the second lies a whole screen away and shrinks to
    // 0.01. The nearest card becomes the last child, which is drawn on top.
    EXPECT_EQ(cards[0]->content.xScale, 1);
    EXPECT_EQ(cards[1]->content.xScale, 0.01);
    EXPECT_EQ(&row.itemGroup.child(1), cards[0]);
}

TEST_F(WidgetTest, ARowPassesAPressToEveryVisibleWidgetUnderIt) {
    auto& row = stage().add<ListItem>();
    const auto addButton = [&](const std::string& name) -> Widget& {
        auto& button = row.add<ActionHoldButton>({.normal = box(), .active = box()});
        note(button.held, name);
        return button;
    };
    addButton("lower");
    addButton("hidden").hide();
    addButton("aside").x = 200;
    addButton("upper");
    // The press is at the origin: "aside" stands at 200 and "hidden" is not visible, so neither
    // gets it. The row still returns false although two buttons took the press.
    EXPECT_FALSE(row.onPress({}));
    EXPECT_THAT(events, ElementsAre("lower", "upper"));
}

TEST_F(WidgetTest, AShakeJumpsAboutAndComesHome) {
    auto& object = stage().add<Rectangle>(box());
    effect::shake(
        object, platform.random,
        {.count = 3, .time = 50ms, .minOffset = 7, .maxOffset = 7, .onComplete = noting("done")});
    // Two of the three jumps of 50 ms are over. Equal least and greatest offsets fix the distance
    // at 7 and leave just the direction to chance.
    runFrames(100ms);
    EXPECT_EQ(std::abs(object.x), 7);
    runFrames(50ms);
    EXPECT_EQ(object.position(), Point{});
    EXPECT_THAT(events, ElementsAre("done"));
}

TEST_F(WidgetTest, APopThatCutsAnotherShortEndsAtTheFormerSize) {
    auto& object = stage().add<Rectangle>(box(20, 20));
    object.scale(-2, 2);
    PopInEffect pop(object);
    pop.zoomInAppear(100ms, noting("first"));
    runFrames(10ms);
    // The second pop starts while the first has run for only 10 ms. It must grow from the size
    // before both, so its peak is 1.2 * 2 = 2.4, and the negative x scale survives. The callback
    // of the first pop is dropped.
    pop.elasticZoom(100ms, noting("second"));
    runFrames(100ms);
    EXPECT_DOUBLE_EQ(object.yScale, 2.4);
    runFrames(300ms);
    EXPECT_DOUBLE_EQ(object.xScale, -2);
    EXPECT_THAT(events, ElementsAre("second"));
}

} // namespace virelle::test
