#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/time/Transitions.h"

namespace virelle {

/// Where edges of an object are to lie. Give at most one for each axis.
struct Edges {
    std::optional<double> left;
    std::optional<double> right;
    std::optional<double> top;
    std::optional<double> bottom;
};

/// Moves the object so that those edges lie at those content coordinates, whatever its anchor and
/// its parents' scale. An axis without an edge stays.
///
///     align(title, {.left = frame.contentBounds().left + margin, .top = 8 * dp});
void align(DisplayObject& object, const Edges& edges);
/// The same in the coordinates of the object's parent.
void alignInParent(DisplayObject& object, const Edges& edges);
/// The values are distances inwards from the screen's edges.
void alignWithOrigin(DisplayObject& object, const Edges& edges);
/// The values are screen pixels, of which each content unit is one.
void alignBounds(DisplayObject& object, const Edges& edges);
/// For a group that is centred on its origin: places it by its unscaled size in its parent.
void alignGroup(DisplayObject& object, const Edges& edges);

/// These two glide from the present place to the aligned one.
Transition alignWithTransition(DisplayObject& object, const Edges& edges, Tween tween);
Transition alignGroupWithTransition(DisplayObject& object, const Edges& edges, Tween tween);
/// These two jump to the aligned place and glide back.
Transition moveFromAlignment(DisplayObject& object, const Edges& edges, Tween tween);
Transition moveFromAlignmentGroup(DisplayObject& object, const Edges& edges, Tween tween);

/// Sets the two side by side, the pair centred on x = 0. The gap defaults to 20 design units.
void alignRelatively(DisplayObject& left, DisplayObject& right, std::optional<double> gap = {});
/// Puts the object's top-left corner at a point of its parent.
void putInPlaceholder(DisplayObject& object, Point placeholder);

/// Whether a content point lies on the object, edges included. Never for a removed one.
bool isWithinBounds(const DisplayObject& object, Point point);
/// The product of the ancestors' scales, on each axis.
Point getAbsScale(const DisplayObject& object);

/// The whole screen, in content coordinates.
Bounds screenBounds();

} // namespace virelle
