/*
 * Touches a ViolinArcher at chosen radii and angles around its holder and checks the string it
 * picks and the events it sends. The fixture connects the four signals to one list of words, so
 * their order can be compared as well as their number. Radius stands for the bow's travel and
 * angle for its tilt, and a touch must begin on the bow before moves count.
 */
#include "screens/instrument/ViolinArcher.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "support/Frames.h"
#include "support/TestUi.h"

#include <gmock/gmock.h>

#include <cmath>

namespace virelle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ViolinArcherTest : public testing::Test {
protected:
    ViolinArcherTest() {
        m_ui.loadAtlases();
        bow = stage().add<ViolinArcher>({.holder = holder});
        // Builds a listener for one kind of event. It copies the word, so it stays valid after the
        // constructor has returned.
        const auto note = [this](const std::string& event) {
            return [this, event](BowDirection direction) {
                m_events.push_back(event + (direction == BowDirection::Forward ? " out" : " in"));
            };
        };
        bow->changeDirection.connect(*bow, note("turn"));
        bow->saveTimeChangeDirection.connect(*bow, note("hint"));
        bow->moveArcher.connect(*bow, [=](auto& stroke) { note("stroke")(stroke.direction); });
        bow->archerStop.connect(*bow, [this] { m_events.emplace_back("stop"); });
    }

    /// The radius is in design units.
    void touch(TouchPhase phase, double radius, double angle = 0, TouchId finger = 1) {
        runtime().feedTouch(phase, finger,
                            holder + ViolinArcher::pointAt(radius * deviceScale, angle));
    }
    void move(double radius, double angle = 0) { touch(TouchPhase::Moved, radius, angle); }
    std::vector<std::string> events() { return std::exchange(m_events, {}); }

    static constexpr Point holder{30, 600};
    Handle<ViolinArcher> bow;

private:
    TestUi m_ui;
    std::vector<std::string> m_events;
};

TEST_F(ViolinArcherTest, TheAnglePicksTheStringAndMakesNoStroke) {
    EXPECT_EQ(bow->stringActive(), std::nullopt);
    touch(TouchPhase::Began, 400);
    // The pairs sit close to the borders: string 3 ends between -5.1 and -5.3, and string 2
    // between -13.3 and -13.5. Angles beyond the outer strings keep the outer string.
    const std::vector<std::pair<double, std::size_t>> strings{
        {20, 3}, {-5.1, 3}, {-5.3, 2}, {-13.3, 2}, {-13.5, 1}, {-21.7, 0}, {-60, 0}};
    for (const auto& [angle, string] : strings) {
        move(400, angle);
        EXPECT_EQ(bow->stringActive(), string) << angle;
    }
    EXPECT_THAT(events(), IsEmpty());
}

TEST_F(ViolinArcherTest, StrokesAndReversalsComeInOrder) {
    touch(TouchPhase::Began, 400);
    // A travel of 20 units is still too short for a stroke, and 24 is enough.
    move(420);
    EXPECT_THAT(events(), IsEmpty());
    move(424);
    EXPECT_THAT(events(), ElementsAre("stroke out"));
    move(420);
    // From the far point at 424 the bow has come back 14 units, enough for a hint. At 400 it is 24
    // back, so the turn is sent and then the stroke.
    move(410);
    EXPECT_THAT(events(), ElementsAre("hint in"));
    move(400);
    touch(TouchPhase::Cancelled, 400);
    EXPECT_THAT(events(), ElementsAre("turn in", "stroke in", "stop"));
}

TEST_F(ViolinArcherTest, ACreepingBowRestsAndNeverStrokes) {
    touch(TouchPhase::Began, 400);
    // The finger covers 59 units in all, more than a stroke needs, but at one unit in 100 ms the
    // bow counts as resting.
    for (int radius = 401; radius < 460; ++radius) {
        runFrames(100ms);
        move(radius);
    }
    EXPECT_THAT(events(), testing::AllOf(testing::Not(IsEmpty()), testing::Each("stop")));
}

TEST_F(ViolinArcherTest, OnlyAFingerThatCameDownOnTheBowMovesIt) {
    // The finger lands off the bow at -40 degrees, so dragging it across the bow later must not
    // pick it up.
    touch(TouchPhase::Began, 400, -40);
    move(400);
    move(300);
    touch(TouchPhase::Ended, 300);
    bow->inTutorial = true;
    touch(TouchPhase::Began, 300);
    move(400);
    EXPECT_THAT(events(), IsEmpty());
    EXPECT_EQ(bow->stringActive(), std::nullopt);
}

TEST_F(ViolinArcherTest, AFingerOnTheHolderLeavesTheBowInOnePiece) {
    // At radius 0 the finger gives no direction, so an angle or length worked out from it could
    // become infinite.
    touch(TouchPhase::Began, 0);
    EXPECT_TRUE(std::isfinite(bow->contentBounds().center().length()));
    EXPECT_EQ(bow->stringActive(), 3);
}

} // namespace
} // namespace virelle::test
