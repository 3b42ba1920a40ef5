#pragma once

#include "engine/graphics/Color.h"
#include "engine/graphics/Geometry.h"

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace virelle {

enum class EffectCategory {
    /// Changes the colours of an image as it is drawn.
    Filter,
};

/// A custom effect: an OpenGL program, given by the GLSL sources of its two shaders, that an image
/// is drawn through. Define one with `effects().define`, and give an image a Filter that names it.
///
/// The sources are those of OpenGL ES 2 (`attribute`, `varying`, `gl_FragColor`, no `#version`);
/// precision qualifiers may be written and mean nothing on a desktop. The painter gives them:
///
/// - `attribute highp vec2 a_position`: a corner of the image, in its pixels from (0, 0) at the
///   top left to (width, height) at the bottom right;
/// - `attribute highp vec2 a_texCoord`: the same corner in the texture, from (0, 0) to (1, 1);
/// - `uniform highp mat4 u_transform`: from the image's pixels to OpenGL's clip space;
/// - `uniform sampler2D u_texture`: the image, its colours premultiplied by their alpha;
/// - `uniform lowp float u_opacity`: the alpha of the image and its ancestors;
/// - each of the filter's parameters, as a uniform of the same name.
///
/// The fragment shader gives a premultiplied colour, and multiplies it by `u_opacity` itself.
///
/// Only OpenGL runs the program. Where the processor paints (on a machine without a graphics card,
/// and in snapshots), and wherever the image is painted apart first (through a mask, a radial wipe
/// or a turned clip), the image shows as it is, without the filter: nothing can run it there.
struct Effect {
    EffectCategory category = EffectCategory::Filter;
    std::string name;
    std::string vertexShader;
    std::string fragmentShader;
};

/// A value for a uniform of an effect's program: a float, a vec2, or a vec4 for a colour, which
/// is given as it is, not premultiplied.
using EffectValue = std::variant<double, Point, Color>;

/// An effect that an image is drawn through, and the values of its uniforms by name. A uniform
/// that the program lacks is ignored, as OpenGL does.
struct Filter {
    std::shared_ptr<const Effect> effect;
    std::map<std::string, EffectValue> parameters;

    bool operator==(const Filter&) const = default;
};

} // namespace virelle
