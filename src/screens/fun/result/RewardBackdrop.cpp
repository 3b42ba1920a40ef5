/*
 * Draws the still picture and turning rays behind a reward, and throws short-lived sparkles over
 * any group. The rays follow the runtime's frame signal for as long as the backdrop is connected,
 * while each sparkle is driven by its own transitions. The two parts share no state.
 */
#include "screens/fun/result/RewardBackdrop.h"

#include "engine/Runtime.h"
#include "engine/time/Transitions.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

#include <cmath>

namespace virelle {

namespace {

constexpr Milliseconds turnTime = 120s;
constexpr int sparkleCount = 12;
constexpr Milliseconds sparkleTime = 700ms;

} // namespace

RewardBackdrop::RewardBackdrop(Point raysCentre) {
    const Bounds screen = screenBounds();
    add<Sprite>({.image = "result_bg.jpg", .width = screen.width(), .height = screen.height()})
        .setPosition(screen.center());
    auto& rays = add<Sprite>({.image = "result_rays.png", .height = 1.3 * screen.height()});
    rays.setPosition(raysCentre);
    // The angle comes from the frame's time, not from added steps, so uneven frames cannot make it
    // drift. One turn takes 120 s: 30 s gives 90 degrees.
    runtime().enterFrame.connect(
        *this, [&rays](const FrameEvent& frame) { rays.rotation = 360 * (frame.time / turnTime); });
}

void burstSparkles(Group& parent, Point centre, double radius) {
    for (int index = 0; index < sparkleCount; ++index) {
        // The half step puts the sparkles at 15, 45, 75 degrees and so on, clear of the axes.
        const double angle = toRadians(360.0 * (index + 0.5) / sparkleCount);
        // Every second sparkle goes only 0.7 as far and is smaller to match: for a radius of 100
        // the heights are 40 and 28.
        const double reach = index % 2 == 0 ? radius : 0.7 * radius;
        const Point end = centre + Point{std::cos(angle), std::sin(angle)} * reach;
        auto& sparkle = parent.add<Sprite>({.image = "result_sparkle.png", .height = 0.4 * reach});
        sparkle.setPosition(centre);
        transitions().to(sparkle, {.x = end.x,
                                   .y = end.y,
                                   .rotation = 90,
                                   .time = sparkleTime,
                                   .easing = Easing::OutCubic});
        // Runs beside the movement and for the same time, so a sparkle is gone as it arrives and
        // can be removed here.
        transitions().to(sparkle, {.alpha = 0,
                                   .time = sparkleTime,
                                   .easing = Easing::InCubic,
                                   .onComplete = [&sparkle] { sparkle.removeSelf(); }});
    }
}

} // namespace virelle
