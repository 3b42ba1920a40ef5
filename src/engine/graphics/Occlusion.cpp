/*
 * Walks the list from bottom to top, remembers the last step that surely hides the whole screen,
 * and erases what lies before it. Each test leans towards keeping steps: a cover missed costs only
 * painting, while a wrong one would lose part of the picture.
 */
#include "engine/graphics/Occlusion.h"

#include "engine/graphics/DisplayList.h"
#include "engine/graphics/private/Bitmap.h"

namespace virelle {

namespace {

/// Where the step lets nothing through, in its own space.
std::optional<Bounds> opaqueBoundsOf(const DrawStep& step) {
    // Added light, or a faded object, lets what is below show through.
    if (step.state.alpha < 1 || step.state.blendMode != BlendMode::Normal)
        return std::nullopt;
    if (const auto* image = std::get_if<draw::Image>(&step.what)) {
        const auto& bitmap = image->picture.bitmap;
        // A filter may make it transparent.
        if (bitmap && !bitmap->image().hasAlphaChannel() && image->tint.alpha >= 1 &&
            !image->filter)
            return image->bounds;
    } else if (const auto* shape = std::get_if<draw::Shape>(&step.what)) {
        // Round corners leave gaps, and a gradient's colours may be transparent.
        if (!shape->gradient && shape->cornerRadius <= 0 && shape->fill.alpha >= 1)
            return shape->bounds;
    }
    return std::nullopt;
}

bool covers(const DrawStep& step, Size screen) {
    // Lets an edge fall short of the screen's by up to 0.01 after scaling.
    constexpr double roundingError = 0.01;
    const Transform& transform = step.state.transform;
    const auto opaque = opaqueBoundsOf(step);
    // Under a turn or skew, the mapped bounds would be larger than the area really painted.
    if (!opaque || transform.b != 0 || transform.c != 0)
        return false;
    const Bounds area = transform.map(*opaque);
    return area.contains({roundingError, roundingError}) &&
           area.contains({screen.width - roundingError, screen.height - roundingError});
}

int depthChangeOf(const DrawStep& step) {
    if (std::holds_alternative<draw::End>(step.what))
        return -1;
    return std::holds_alternative<draw::BeginClip>(step.what) ||
           std::holds_alternative<draw::BeginMask>(step.what) ||
           std::holds_alternative<draw::BeginWipe>(step.what);
}

} // namespace

void dropCoveredSteps(DisplayList& list, Size screen) {
    // Without a cover this stays at the beginning, and the erase below removes nothing.
    auto topmostCover = list.steps.begin();
    // Inside a clip or a mask, a step may show only in part.
    int depth = 0;
    for (auto step = list.steps.begin(); step != list.steps.end(); ++step) {
        depth += depthChangeOf(*step);
        if (depth == 0 && covers(*step, screen))
            topmostCover = step;
    }
    // The cover itself stays. It was found at depth 0, so each Begin before it goes together with
    // its End.
    list.steps.erase(list.steps.begin(), topmostCover);
}

} // namespace virelle
