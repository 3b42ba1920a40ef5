/*
 * Draws the start-up picture from a ground, a spinner icon and a logo, added from back to front.
 * The spinner stands still until `startSpinner` connects it to the frame event, and turns until
 * that connection is cut.
 */
#include "screens/shell/Splash.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr Color groundColor = Color::hex(0x0a1027);
// Reaches a quarter of the screen's size beyond each edge.
constexpr double groundOversize = 1.5;
constexpr double spinnerMargin = 20;
constexpr Milliseconds spinnerTurn = 1s;

} // namespace

Splash::Splash() {
    const Bounds screen = screenBounds();
    const Point center = screen.center();
    add<Rectangle>({.x = center.x,
                    .y = center.y,
                    .width = groundOversize * screen.width(),
                    .height = groundOversize * screen.height(),
                    .color = groundColor});
    m_loadingIcon = &add<Sprite>({.image = "splash_loading.png"});
    alignWithOrigin(*m_loadingIcon,
                    {.right = spinnerMargin * deviceScale, .top = spinnerMargin * deviceScale});
    add<Sprite>({.image = "splash_logo.png", .x = center.x, .y = center.y});
}

void Splash::startSpinner() {
    m_loadingIcon->rotation = 0;
    m_spinning = runtime().enterFrame.connect(*this, [this](const FrameEvent& frame) {
        // Turns by the time passed, so the speed does not depend on the frame rate: a frame of 50
        // ms adds 18 degrees.
        m_loadingIcon->rotation += 360 * (frame.delta / spinnerTurn);
    });
}

} // namespace virelle
