/*
 * Tests the real window on the virtual display, from painting to mouse, focus and keyboard. A test
 * fills the stage, connects handlers, then runs the window until a condition holds; everything
 * checked afterwards is what the run left behind. Pictures are judged by comparing a dump of the
 * display with a snapshot of the same scene. Input comes from xdotool commands that start at the
 * first paint, so they find a window that is already there.
 */
#include "engine/host/Window.h"

#include "engine/Runtime.h"
#include "engine/display/Circle.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/Line.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/graphics/DisplayList.h"
#include "engine/graphics/Effects.h"
#include "engine/graphics/PictureLibrary.h"
#include "engine/graphics/Snapshot.h"
#include "engine/io/Folders.h"
#include "engine/views/InputField.h"
#include "support/Shell.h"
#include "support/TemporaryFolder.h"
#include "ui/shader/BlendColorEffect.h"
#include "window/VirtualDisplay.h"

#include <gmock/gmock.h>

#include <cmath>

namespace virelle::test {
namespace {

using namespace ::testing;

class WindowTest : public Test {
protected:
    explicit WindowTest(Window::Renderer renderer = Window::Renderer::Fastest)
        : m_window({.title = "window under test", .renderer = renderer}) {}

    static void SetUpTestSuite() { useVirtualDisplay(); }

    /// Runs the window until the condition holds, or for too long.
    void runUntil(const std::function<bool()>& isDone) {
        // The condition is tested once per frame, so counters raised inside it count frames.
        // Running past 60 s ends the run without failing it; the checks after the run have to
        // notice.
        m_runtime.enterFrame.connect(m_scope, [=](const FrameEvent& frame) {
            if (isDone() || frame.time > 60s)
                runtime().requestExit();
        });
        m_window.run();
    }

    /// Does something on the desktop once the window shows.
    void whenShown(const std::string& command) {
        // The handler disconnects itself first, so later paints do not run the command again.
        m_first = m_window.painted.connect(m_scope, [this, command](Milliseconds) {
            m_first.disconnect();
            EXPECT_EQ(runCommand(command).status, 0);
        });
    }

    // Members are made in this order and destroyed in reverse, so the runtime is there before the
    // window and outlasts it.
    Runtime m_runtime{{.contentSize = displaySize, .resources = Folders::standard().resources}};
    Window m_window;
    Scope m_scope;
    Connection m_first;
};

// The order matters, as a later test reaches these objects by child index: the logo with the wipe
// is child 8 and the first container child 10. Insert a new kind at the end, or adjust those
// indices.
void addEveryKindOfObject(Group& view) {
    const Picture logo = pictures().loadResource("gfx/images/hd/splash_logo.png");
    const Picture ring = pictures().loadResource("gfx/images/hd/splash_loading.png");
    const auto addLogo = [&](Group& group, Point at, double width) -> Image& {
        auto& image = group.add<Image>(logo);
        image.setPosition(at);
        image.scaleToWidth(width);
        return image;
    };
    const Gradient dusk{Color::hex(0x102050), Color::hex(0x804020)};
    view.add<Rectangle>({.x = 640, .y = 360, .width = 1200, .height = 680, .gradient = dusk});
    view.add<Rectangle>({.x = 150,
                         .y = 100,
                         .width = 160,
                         .height = 90,
                         .cornerRadius = 20,
                         .color = {1, 0, 0, 0.5},
                         .stroke = {.width = 4}})
        .rotation = 10;
    view.add<Circle>({.x = 350, .y = 100, .radius = 45, .color = {0, 1, 0}});
    view.add<Line>({.points = {{450, 50}, {550, 150}, {650, 60}}, .stroke = {.width = 6}});
    view.add<Text>({.text = "Violin Virelle\nכינור كمان ヴァイオリン ไวโอลิน वायलिन",
                    .font = Font::DecorativeBold,
                    .fontSize = 30,
                    .x = 960,
                    .y = 100,
                    .align = TextAlign::Center});
    addLogo(view, {200, 300}, 250).tint = {0.4, 1, 1};
    addLogo(view, {500, 300}, 250).blendMode = BlendMode::Add;
    addLogo(view, {800, 300}, -250).rotation = 20;
    addLogo(view, {1080, 300}, 250).wipe = RadialWipe{.progress = 0.7};
    view.add<Circle>({.x = 200, .y = 560, .radius = 90}).mask = Mask{ring, 0, 0, 2, 2};
    // The same container is drawn upright at x = 500 and turned by 30 degrees at x = 800. Its
    // circle is 200 high and its logo 400 wide, so both stick out of the 200 by 120 box.
    for (const double turn : {0, 30}) {
        auto& box =
            view.add<Container>({.x = 500 + 10 * turn, .y = 560, .width = 200, .height = 120});
        box.rotation = turn;
        box.add<Circle>({.radius = 100, .color = {1, 1, 0}});
        addLogo(box, {}, 400).alpha = 0.7;
    }
}

/// The pixels of the display whose colour is that far from a snapshot's.
int pixelsOffBy(double distance) {
    const DisplayDump shown;
    const Snapshot expected = Snapshot::ofScreen();
    int differing = 0;
    for (double y = 0; y < displaySize.height; ++y) {
        for (double x = 0; x < displaySize.width; ++x) {
            const Color a = shown.colorAt({x, y});
            const Color b = expected.colorAt({x, y});
            // The distance is taken in red, green and blue from 0 to 1. A difference of 0.1 in all
            // three gives about 0.17: within 0.2 but beyond 0.05.
            differing += std::hypot(a.red - b.red, a.green - b.green, a.blue - b.blue) > distance;
        }
    }
    return differing;
}

/// The virtual display has no graphics card, so there the fastest renderer is the processor.
class WindowPicture : public WithParamInterface<Window::Renderer>, public WindowTest {
protected:
    WindowPicture() : WindowTest(GetParam()) {}
};

// The names follow the order of the values, giving tests such as
// By/WindowPicture.AFilterRunsOnlyWithOpenGl/OpenGl. Keep the two in step.
INSTANTIATE_TEST_SUITE_P(By, WindowPicture,
                         Values(Window::Renderer::Fastest, Window::Renderer::AnyOpenGl),
                         [](const auto& info) { return info.index == 0 ? "Fastest" : "OpenGl"; });

TEST_P(WindowPicture, IsWhatASnapshotShowsAndIsPaintedOnlyOnce) {
    EXPECT_EQ(m_window.usesOpenGl(), GetParam() == Window::Renderer::AnyOpenGl);
    addEveryKindOfObject(stage());
    int paints = 0;
    m_window.painted.connect(m_scope, [&](Milliseconds) { ++paints; });
    int framesShown = 0;
    // Frames are counted only after the first paint, as && skips the increment before it. A still
    // scene must then pass 31 frames without further painting of its own.
    runUntil([&] { return paints > 0 && ++framesShown > 30; });
    // The desktop may ask for the window once more as it appears.
    EXPECT_LE(paints, 2);
    EXPECT_LT(pixelsOffBy(0.2), 100);
}

// Makes a picture of one colour by drawing a 64 by 64 square, saving it and loading the file. The
// result is built before the local folder is destroyed, so the file still exists while it is
// loaded.
Picture solidPicture(Color color) {
    const Bounds square{0, 0, 64, 64};
    const Snapshot shot({{{{}, draw::Shape{.bounds = square, .fill = color}}}}, square,
                        Color::transparent());
    const TemporaryFolder folder;
    EXPECT_TRUE(shot.save(folder / "solid.png"));
    return PictureLibrary::loadFile(folder / "solid.png").value();
}

void expectColorNear(Color shown, Color expected) {
    // The display holds 8 bits per channel, so this allows about five steps of 255.
    constexpr double tolerance = 0.02;
    EXPECT_NEAR(shown.red, expected.red, tolerance);
    EXPECT_NEAR(shown.green, expected.green, tolerance);
    EXPECT_NEAR(shown.blue, expected.blue, tolerance);
}

TEST_P(WindowPicture, AFilterRunsOnlyWithOpenGl) {
    // The effect is defined while the argument is worked out, so it is registered by the time
    // find() looks for it.
    const Filter towardBlue{.effect =
                                effects().find(EffectCategory::Filter, loadBlendColorEffect().name),
                            .parameters = {{"u_color", Color{0, 0, 1}}, {"u_amount", 0.25}}};
    const Picture red = solidPicture({1, 0, 0});
    auto& turned = stage().add<Image>(red);
    turned.setPosition({400, 360});
    turned.scaleToWidth(200);
    turned.rotation = 30;
    turned.filter = towardBlue;
    auto& faded = stage().add<Image>(red);
    faded.setPosition({900, 360});
    faded.scaleToWidth(200);
    faded.alpha = 0.5;
    faded.filter = towardBlue;
    int paints = 0;
    m_window.painted.connect(m_scope, [&](Milliseconds) { ++paints; });
    int framesShown = 0;
    runUntil([&] { return paints > 0 && ++framesShown > 10; });

    const DisplayDump shown;
    const bool filters = GetParam() == Window::Renderer::AnyOpenGl;
    // An amount of 0.25 turns red into three quarters red and one quarter blue. At half alpha over
    // black, both halve to 0.375 and 0.125. Without OpenGL the pictures keep their plain red.
    expectColorNear(shown.colorAt({400, 360}), filters ? Color{0.75, 0, 0.25} : Color{1, 0, 0});
    expectColorNear(shown.colorAt({900, 360}), filters ? Color{0.375, 0, 0.125} : Color{0.5, 0, 0});
    // Neither point lies on a picture: the first is between the two, the second 160 below the
    // middle of the turned one, whose edge is about 115 away there. The filter must leave such
    // pixels black.
    expectColorNear(shown.colorAt({640, 360}), Color::black());
    expectColorNear(shown.colorAt({400, 520}), Color::black());
}

TEST_F(WindowTest, AFilterThatDoesNotCompileIsNotDefined) {
    // The fragment shader uses an undeclared x, so it is the one that fails, and the effect must
    // not be findable afterwards.
    const Effect broken{
        .name = "broken", .vertexShader = "void main() {}", .fragmentShader = "void main() { x }"};
    EXPECT_THAT([&] { effects().define(broken); },
                ThrowsMessage<std::runtime_error>(
                    HasSubstr("The effect broken has a fragment shader that does not compile:")));
    EXPECT_FALSE(effects().find(EffectCategory::Filter, "broken"));
}

TEST_F(WindowTest, WhatMovesFadesChangesPlacesOrGoesLeavesNoTrace) {
    Group& view = stage().add<Group>();
    addEveryKindOfObject(view);
    auto& bar = view.add<Rectangle>({.x = 640, .y = 360, .width = 1100, .height = 9});
    auto& cover = view.add<Circle>({.x = 380, .y = 120, .radius = 30, .color = {0, 0, 1}});
    // The indices hold only in this order. Bringing child 2 to the front moves the later ones down
    // by one, and removing child 3, by then the text, does so again. The wipe logo thus goes from
    // 8 to 6 and the first container from 10 to 8.
    const std::vector<Action> changes{
        [&] { bar.rotation = 25; },
        [&] { bar.rotation = -12; },
        [&] { view.child(2).toFront(); },
        [&] {
            view.child(1).setPosition({163.5, 137.25});
        },
        [&] { view.child(3).removeSelf(); },
        [&] { view.child(3).alpha = 0.5; },
        [&] { view.child(6).wipe->progress = 0.3; },
        [&] { static_cast<Container&>(view.child(8)).child(0).x += 70; },
        [&] { cover.xScale = 3; },
        [&] { bar.removeSelf(); },
    };
    std::size_t paints = 0;
    // Each paint hands out the next change, which has to bring about another paint. Ten changes
    // therefore need eleven paints; if one of them caused none, the chain would stop and the run
    // would last until its time limit.
    m_window.painted.connect(m_scope, [&](Milliseconds) {
        if (paints < changes.size())
            runtime().dispatch(changes[paints]);
        ++paints;
    });
    int framesAfter = 0;
    runUntil([&] { return paints > changes.size() && ++framesAfter > 5; });
    // Anything left at an old place would differ from the snapshot, so no pixel at all may be off.
    EXPECT_EQ(pixelsOffBy(0.05), 0);
}

TEST_F(WindowTest, AScreenThatHasLongBeenStillShowsAChange) {
    auto& disc = stage().add<Circle>({.x = 100, .y = 100, .radius = 40});
    int frames = 0;
    runUntil([&] {
        // Nothing changes for 49 frames, then the disc moves; the ten or so frames that follow
        // must be enough to show it.
        if (++frames == 50)
            disc.x = 300;
        return frames > 60;
    });
    EXPECT_EQ(pixelsOffBy(0.05), 0);
}

TEST_F(WindowTest, ShowsItsWholePictureAgainAfterBeingHidden) {
    addEveryKindOfObject(stage());
    whenShown(
        "xdotool search --name 'window under test' windowunmap --sync %1 windowmap --sync %1");
    int paints = 0;
    m_window.painted.connect(m_scope, [&](Milliseconds) { ++paints; });
    int framesAfter = 0;
    // The second paint can only follow the command that hides and shows the window, since that
    // runs during the first.
    runUntil([&] { return paints > 1 && ++framesAfter > 10; });
    EXPECT_EQ(pixelsOffBy(0.05), 0);
}

TEST_F(WindowTest, TheMouseIsOneFingerInALetterboxAndEscapeIsTheBackKey) {
    std::vector<std::pair<TouchPhase, Point>> touched;
    auto& sheet = stage().add<Rectangle>({.x = 640, .y = 360, .width = 1280, .height = 720});
    sheet.touch.connect(m_scope, [&](const TouchEvent& event) {
        touched.emplace_back(event.phase, event.position());
        return true;
    });
    bool wentBack = false;
    keyboard().key.connect(m_scope, [&](const KeyEvent& event) {
        wentBack = event.key == Key::Back && event.phase == KeyPhase::Up;
        return false;
    });
    // Half the size, with bars of 100 pixels above and below.
    whenShown("xdotool search --name 'window under test' windowsize --sync %1 640 560 "
              "mousemove 5 105 mousemove 10 110 click 3 mousedown 1 mousemove 20 130 mouseup 1 "
              "mousemove 30 130 && xdotool key Escape");
    runUntil([&] { return wentBack; });

    EXPECT_TRUE(wentBack);
    // The 1280 by 720 stage is shown at half size below a bar of 100. Window point (10, 110) is
    // therefore (10 * 2, (110 - 100) * 2) = (20, 20), and (20, 130) is (40, 60). The right click
    // and the moves without a pressed button leave no events.
    EXPECT_THAT(touched, ElementsAre(Pair(TouchPhase::Began, Point{20, 20}),
                                     Pair(TouchPhase::Moved, Point{40, 60}),
                                     Pair(TouchPhase::Ended, Point{40, 60})));
}

TEST_F(WindowTest, LosingTheFocusLiftsTheFingerWithoutPressing) {
    std::vector<TouchPhase> phases;
    auto& sheet = stage().add<Rectangle>({.x = 640, .y = 360, .width = 1280, .height = 720});
    sheet.touch.connect(m_scope, [&](const TouchEvent& event) {
        phases.push_back(event.phase);
        // The first touch event takes the focus away while the button is still down. The next
        // event releases the button, and that release must not be reported as Ended.
        const char* next = event.phase == TouchPhase::Began
                               ? "xdotool windowfocus $(xdotool search --maxdepth 0 --name '')"
                               : "xdotool mouseup 1";
        return runCommand(next).status == 0;
    });
    whenShown("xdotool search --name 'window under test' windowfocus --sync %1 "
              "mousemove 50 50 mousedown 1");
    // The further frames give an unwanted event from the release time to arrive.
    int framesAfter = 0;
    runUntil([&] { return phases.size() > 1 && ++framesAfter > 10; });
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Cancelled));
}

TEST_F(WindowTest, TypingReachesTheFocusedField) {
    auto& field = stage().add<InputField>({.x = 640, .y = 360, .width = 400, .height = 60});
    whenShown("xdotool mousemove 640 360 click 1 type 'Abx' && xdotool key BackSpace exclam");
    // The exclamation mark is typed last, so its arrival means the keys before it have been
    // handled too: "Abx" loses its x and ends as "Ab!".
    runUntil([&] { return field.text().ends_with('!'); });
    EXPECT_EQ(field.text(), "Ab!");
}

} // namespace
} // namespace virelle::test
