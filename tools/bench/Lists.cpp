/*
 * Compares the logic time of a frame while a list of 100 rows glides with the same for 10,000
 * rows, so that a cost that grows with the row count shows up as a ratio. Each list gets a player
 * of its own and rows that are built through a callback, and is flung fifteen times for a median.
 * The largest number of rows held at once is gathered by reference along the way and is set
 * against the size of the list's window.
 */
#include "bench/frame/Benchmark.h"
#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/graphics/DisplayList.h"
#include "engine/scene/SceneAdapter.h"
#include "support/Player.h"
#include "ui/button/ActionButton.h"
#include "ui/group/ListItem.h"
#include "ui/list/NewList.h"

#include <cmath>

namespace virelle::bench {

namespace {

constexpr std::size_t fewRows = 100;
constexpr std::size_t manyRows = 10'000;
/// Where each fling starts, far enough from both ends of the short list.
constexpr std::size_t startRow = 30;
// At 16 ms a frame, the timed glide covers 60 * 16 = 960 ms of the app's time.
constexpr int glideFrames = 60;
constexpr Milliseconds frameTime = 16ms;

double rowHeight() {
    return 80 * device().deviceScale;
}

/// A row as the developer's song list makes it.
std::unique_ptr<DisplayObject> makeRow(std::size_t index) {
    const double width = 1280;
    auto row = std::make_unique<ListItem>();
    row->add<ActionButton>(
        ActionButton::Options{.normal = Rectangle::Options{.width = width, .height = rowHeight()},
                              .active = Rectangle::Options{.width = width, .height = rowHeight()}});
    row->add<Text>({.text = "song " + std::to_string(index), .fontSize = 24 * dp});
    return row;
}

NewList& makeList(std::size_t rows) {
    auto& list =
        scenes().currentScene()->view().add<NewList>(NewList::Options{.disableShift = true});
    list.x = 640;
    for (std::size_t index = 0; index < rows; ++index) {
        list.addItem(std::make_shared<ListDataItem>(
            ListDataItem{.onRender = [index] { return makeRow(index); }}));
    }
    list.initRender();
    return list;
}

/// All that a frame does short of painting.
void runFrame() {
    DisplayList list;
    // The app's time moves by a fixed step and not with the real clock, so the glide takes the
    // same course however fast the machine is.
    runtime().advance(frameTime);
    runtime().frame();
    runtime().record(list);
}

/// From the start row, a quick stroke upwards, then the glide that it leaves.
double flingFrames(NewList& list, std::size_t& mostRows) {
    // Each pass starts from the same row, wherever the last glide ended.
    list.scrollToTop();
    for (std::size_t row = 0; row < startRow; ++row)
        list.scrollBy(-rowHeight());
    runtime().feedTouch(TouchPhase::Began, 1, {640, 600});
    for (int step = 1; step <= 4; ++step) {
        // A frame before each move puts 16 ms between the touches. The finger goes from 600 to 120
        // in four moves of 120, and that speed is what the glide starts from.
        runFrame();
        runtime().feedTouch(TouchPhase::Moved, 1, {640, 600 - 120.0 * step});
    }
    runtime().feedTouch(TouchPhase::Ended, 1, {640, 120});
    const Milliseconds glide = timeOf([&] {
        for (int frame = 0; frame < glideFrames; ++frame) {
            runFrame();
            // The maximum carries over from pass to pass, since the caller hands in the same
            // variable each time.
            mostRows = std::max(mostRows, list.listItems().itemCount());
        }
    });
    return glide.count() / glideFrames;
}

double flinging(std::size_t rows, std::size_t& mostRows) {
    test::Player player;
    player.start();
    NewList& list = makeList(rows);
    Samples frames;
    for (int pass = 0; pass < 15; ++pass)
        frames.add(flingFrames(list, mostRows));
    list.removeSelf();
    return frames.median();
}

void measureLists() {
    std::size_t fewHeld = 0;
    std::size_t manyHeld = 0;
    const double few = flinging(fewRows, fewHeld);
    const double many = flinging(manyRows, manyHeld);
    // The window spans four screens, and reaches two more ahead of a quick fling.
    const double window = std::ceil(6 * 720 / (80 * 720 / 640.0)) + 2;
    report({"a frame's logic while a list of 100 rows glides", few, "ms"});
    // The bound is on the ratio and not on a time, so it depends less on the machine.
    report({"the same with 10,000 rows, in proportion", many / few, "x", 1.2});
    // A row is 80 * 720 / 640 = 90 high, so six screens of 720 take 48 rows, and with the two
    // spare ones the bound is 50.
    report({"rows on the bar while 10,000 glide", static_cast<double>(manyHeld), "", window});
}

const Benchmark lists("lists", measureLists);

} // namespace

} // namespace virelle::bench
