/*
 * Opens, replaces and covers scenes, and compares the order of their events with a diary kept as
 * one string. Every scene is a Diarist that appends its name and event; the fixture opens A and
 * empties the diary before each test begins. A test then starts a change, runs frames until its
 * effect is over and reads what was written since the last read.
 */
#include "engine/scene/SceneAdapter.h"

#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "support/Frames.h"

#include <gtest/gtest.h>

namespace virelle {
namespace {

using test::runFrames;

/// Writes down its events, and drops itself as soon as it is told that it will be left.
class Diarist : public Scene {
public:
    explicit Diarist(std::string& diary) : m_diary(diary) {}

private:
    void write(const std::string& event) { m_diary += name() + "." + event + " "; }

    void sceneCreated(const SceneEvent&) override {
        write("created");
        // Larger than the screen, so that a touch anywhere reaches the scene that lies on top.
        view()
            .add<Rectangle>({.width = 9999, .height = 9999})
            .touch.connect(*this, [this](const TouchEvent&) {
                write("touch");
                return false;
            });
    }
    void sceneWillEnter(const SceneEvent&) override { write("willEnter"); }
    void sceneEntered(const SceneEvent& event) override {
        write("entered");
        // Only a scene opened with a string as its params goes on to another, and it does so while
        // the change that brought it in is still reporting.
        if (const auto* next = event.paramsAs<std::string>())
            scenes().openScene(*next);
    }
    void sceneWillExit(const SceneEvent&) override {
        write("willExit");
        dropUnlessKept();
    }
    void sceneExited(const SceneEvent& event) override {
        write(event.parent ? "exitedOver" + event.parent->name() : "exited");
    }
    void sceneDestroyed(const SceneEvent&) override { write("destroyed"); }
    void overlayClosed() override { write("overlayClosed"); }

    std::string& m_diary;
};

class Scenes : public testing::Test {
protected:
    Scenes() {
        for (const char* name : {"A", "B", "C"})
            scenes().define(name, [this] { return std::make_unique<Diarist>(m_diary); });
        scenes().openScene("A");
        read();
    }

    // Empties the diary as it reads, so each expectation covers only the events since the one
    // before.
    std::string read() { return std::exchange(m_diary, {}); }
    void touch() { runtime().feedTouch(TouchPhase::Moved, 1, {100, 100}); }

private:
    // Declared before the runtime and so destroyed after it: a scene that writes while the runtime
    // is torn down still has its diary.
    std::string m_diary;
    Runtime m_runtime{{}};
};

TEST_F(Scenes, AChangeTellsBothScenesInOrderAndHoldsOffTouches) {
    scenes().openScene("B", {.effect = SceneEffect::SlideUp, .time = 200ms});
    EXPECT_EQ(read(), "A.willExit B.created B.willEnter ");
    EXPECT_EQ(scenes().findScene("B")->view().y, 720);
    touch();
    // Cancelling the transitions does not lose the change: A still ends and B still enters. The
    // touch before it leaves no entry, the one after the change does.
    transitions().cancelAll();
    runFrames(200ms);
    touch();

    EXPECT_EQ(read(), "A.exited A.destroyed B.entered B.touch ");
    EXPECT_EQ(scenes().findScene("A"), nullptr);
    EXPECT_EQ(scenes().findScene("B")->view().y, 0);
}

TEST_F(Scenes, AKeptSceneComesBackWithItsViewEvenFromInsideAnotherChange) {
    Scene& kept = *scenes().currentScene();
    kept.doNotRemoveScene = true;
    scenes().openScene("B",
                       {.effect = SceneEffect::Fade, .time = 100ms, .params = std::string("A")});
    // The way back to A names no effect, so both changes fit into the 100 ms of the first.
    runFrames(100ms);

    EXPECT_EQ(read(), "A.willExit B.created B.willEnter A.exited B.entered "
                      "B.willExit A.willEnter B.exited B.destroyed A.entered ");
    EXPECT_TRUE(kept.view().isVisible && kept.view().alpha == 1);
}

TEST_F(Scenes, OpeningTheCurrentSceneMakesItAfresh) {
    scenes().openScene("A");
    EXPECT_EQ(read(), "A.willExit A.exited A.destroyed A.created A.willEnter A.entered ");
}

TEST_F(Scenes, AnOverlayCoversTheSceneAndTellsItWhenItHasClosed) {
    scenes().openOverlay("C", {.effect = SceneEffect::SlideUp, .time = 300ms});
    runFrames(300ms);
    touch();
    EXPECT_EQ(read(), "C.created C.willEnter C.entered C.touch ");
    EXPECT_EQ(scenes().sceneNameOf(SceneAdapter::Role::Overlay), "C");

    scenes().closeOverlay(SceneEffect::SlideDown, 300ms);
    // A second close during the first adds nothing: the diary holds a single C.willExit.
    scenes().closeOverlay();
    runFrames(300ms);
    touch();
    EXPECT_EQ(read(), "C.willExit C.exitedOverA C.destroyed A.overlayClosed A.touch ");
    EXPECT_EQ(scenes().overlay(), nullptr);
}

} // namespace
} // namespace virelle
