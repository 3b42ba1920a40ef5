#pragma once

#include "engine/graphics/private/Stamp.h"

class QPainter;

namespace virelle {

/// Throws with the compiler's message when the effect's program does not compile or link. Where
/// there is no OpenGL to build it with, it cannot tell, and passes.
void checkProgram(const Effect& effect);

/// Paints a raster that has a filter through its program, with the OpenGL of the painter, within
/// the clip. Answers false, and paints nothing, where the stamp is no such raster, the painter has
/// no OpenGL, or the program does not link there.
bool paintFiltered(QPainter& painter, const Stamp& stamp, const QRect& clip);

} // namespace virelle
