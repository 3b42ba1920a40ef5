#pragma once

#include "engine/base/Time.h"
#include "engine/graphics/Geometry.h"

namespace virelle::test {

/// A finger comes down and lifts again at once.
void click(Point place);
/// A finger comes down and moves evenly, a step every frame. It stays down.
void drag(Point from, Point to, Milliseconds time);
void lift(Point place);
/// A drag that is released in full motion.
void fling(Point from, Point to, Milliseconds time);
/// A drag that rests before it is released, so that nothing glides on.
void dragAndRest(Point from, Point to);

} // namespace virelle::test
