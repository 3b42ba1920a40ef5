/*
 * Times how long 120 glowing images take to paint, first straight through a QPainter and then
 * through the engine's display tree, and also watches a real window with the images moving and at
 * rest. Both ways of painting take their positions from the same function of image index and frame
 * number, so a given frame draws the same picture either way. The comparison runs on an in-memory
 * image and on an OpenGL framebuffer. The window runs share one helper that shows the images and
 * hands back the run's figures.
 */
#include "bench/frame/WindowedApp.h"
#include "engine/Runtime.h"
#include "engine/display/Image.h"
#include "engine/graphics/private/Bitmap.h"
#include "engine/graphics/private/Canvas.h"
#include "engine/host/QtApplication.h"
#include "engine/scene/SceneAdapter.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>

#include <cmath>

namespace virelle::bench {

namespace {

constexpr QRect screen{0, 0, 1920, 1080};
constexpr int imageCount = 120;
constexpr int imageSide = 128;
constexpr double imageScale = 0.9;

QImage glow() {
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QRadialGradient light(image.rect().center(), imageSide / 2.0);
    light.setStops({{0, Qt::yellow}, {1, Qt::transparent}});
    // The painter is a temporary that ends with this statement, so painting is over before the
    // image is returned.
    QPainter(&image).fillRect(image.rect(), light);
    return image;
}

// The place follows from the two numbers alone, with no state. For index 20 and frame 10, x is 100
// + (1940 + 33) mod 1700 = 373 and y is 100 + 1060 mod 880 = 280. With x below 1800 and y below
// 980, an image 115.2 wide centred there stays on the screen.
Point placeOf(int index, int frame) {
    return {100 + std::fmod(index * 97 + frame * 3.3, 1700), 100 + std::fmod(index * 53, 880)};
}

Group& addImages(Group& parent, const QImage& pixels) {
    const Picture picture{.bitmap = std::make_shared<Bitmap>(pixels),
                          .source = {0, 0, imageSide, imageSide},
                          .size = {imageSide, imageSide}};
    auto& images = parent.add<Group>();
    for (int index = 0; index < imageCount; ++index) {
        auto& image = images.add<Image>(picture);
        image.setScale(imageScale);
        image.setPosition(placeOf(index, 0));
    }
    return images;
}

// Relies on the group holding exactly the images of addImages, in the order they were added.
void moveImages(Group& images, int frame) {
    for (int index = 0; index < imageCount; ++index)
        images.child(index).setPosition(placeOf(index, frame));
}

void paintBare(QPainter& painter, const QImage& pixels, int frame) {
    // 128 * 0.9 = 115.2, so half of it, 57.6, is taken off to centre the image on its place.
    constexpr double side = imageSide * imageScale;
    // The images are drawn smaller than their pixels; without the hint they would be scaled by
    // nearest neighbour, which is a different amount of work.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int index = 0; index < imageCount; ++index) {
        const Point place = placeOf(index, frame);
        painter.drawImage(QRectF(place.x - side / 2, place.y - side / 2, side, side), pixels);
    }
}

/// The two take turns, so that whatever else the machine does weighs on both.
void compareWithBarePainter(const std::string& where, QPaintDevice& device, const Action& finish) {
    constexpr int frames = 200;
    Runtime engine({.contentSize = {screen.width(), screen.height()}});
    const QImage pixels = glow();
    Group& images = addImages(stage(), pixels);
    const auto timeFrame = [&](const std::function<void(QPainter&)>& paint) {
        return timeOf([&] {
            QPainter painter(&device);
            painter.fillRect(screen, Qt::black);
            paint(painter);
            // Ends painting before finish runs; left to the destructor, the end would come after
            // it, and glFinish could miss drawing not yet submitted.
            painter.end();
            runIfSet(finish);
        });
    };
    // The cache and the list outlive the loop, so each frame can reuse what earlier ones left
    // there.
    RasterCache cache;
    DisplayList list;
    Samples tree;
    Samples bare;
    for (int frame = 0; frame < frames; ++frame) {
        bare.add(timeFrame([&](QPainter& painter) { paintBare(painter, pixels, frame); }));
        tree.add(timeFrame([&](QPainter& painter) {
            // Moving counts towards the tree's time, as paintBare also works out its places while
            // timed.
            moveImages(images, frame);
            engine.record(list);
            paintStamps(painter, Canvas::stampsOf(list.steps, cache, {}, screen), screen);
        }));
    }
    report({"120 images at 1920x1080 " + where + ", by a bare painter", bare.median(), "ms"});
    report({"the same through the display tree", tree.median(), "ms"});
    report({"the tree against the bare painter", tree.median() / bare.median(), "times", 1.3});
}

void measurePainter() {
    connectToDisplay();
    QImage image(screen.size(), QImage::Format_RGB32);
    compareWithBarePainter("in memory", image, {});

    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        throw std::runtime_error("there is no OpenGL");
    // A framebuffer object needs a current context, and the paint device draws into whichever
    // framebuffer is bound, hence this order. Locals are destroyed in reverse, so the context
    // outlives both.
    QOpenGLFramebufferObject target(screen.size());
    target.bind();
    QOpenGLPaintDevice device(screen.size());
    // OpenGL only queues commands; without glFinish the time would leave out drawing still under
    // way.
    compareWithBarePainter("on OpenGL", device, [&] { context.functions()->glFinish(); });
}

WindowedApp::Run showImages(const std::function<void(Group&)>& then) {
    WindowedApp app({.scene = "Images"});
    scenes().define("Images", [] { return std::make_unique<Scene>(); });
    return app.play(4s, [&] { then(addImages(scenes().currentScene()->view(), glow())); });
}

/// Notes the real clock less the app's as a timer fires, at every moment of a frame in turn.
void measureTimers(const Owner& owner, Samples& offsets) {
    // At 60 frames a second 37 ms is two frames and 3.7 ms, so each firing falls 3.7 ms later
    // within a frame than the one before.
    constexpr Milliseconds interval = 37ms;
    timers().every(interval, owner, [&offsets] {
        offsets.add(std::chrono::steady_clock::now().time_since_epoch() - now());
    });
}

void measureMovingWindow() {
    Samples offsets;
    const auto run = showImages([&](Group& images) {
        measureTimers(images, offsets);
        // The count starts at 0 and is raised before use, as addImages has already set the places
        // of frame 0.
        runtime().enterFrame.connect(
            images, [&images, frame = 0](auto&) mutable { moveImages(images, ++frame); });
    });
    reportFrames("120 moving images", run);
    // The two clocks need not start from the same moment, so the smallest offset stands for a
    // punctual timer. Offsets of 5000.2, 5001.0 and 5003.2 give a median lateness of 0.8 ms.
    const double punctual = offsets.percentile(0);
    report({"lateness of timers meanwhile, median", offsets.median() - punctual, "ms", 2});
    report({"the same, 95th percentile", offsets.percentile(95) - punctual, "ms"});
}

void measureIdleWindow() {
    const auto run = showImages([](Group&) {});
    report({"frames painted of an unchanged screen", 1.0 * run.frames.count(), "", 0});
    report({"share of a core, beyond the audio thread", run.percentOfCore - run.audioPercentOfCore,
            "%", 2});
}

const Benchmark painter("painter", measurePainter);
const Benchmark window("window", measureMovingWindow);
const Benchmark idle("idle", measureIdleWindow);

} // namespace

} // namespace virelle::bench
