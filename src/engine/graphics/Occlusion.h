#pragma once

#include "engine/graphics/Geometry.h"

namespace virelle {

struct DisplayList;

/// Takes out the steps that lie under an opaque picture or rectangle as large as the screen. What
/// goes on behind a full-screen page then costs no painting, and causes none.
void dropCoveredSteps(DisplayList& list, Size screen);

} // namespace virelle
