#pragma once

#include <string>

namespace virelle {

/// What loading an effect hands back: the name under which it is defined.
struct LoadedEffect {
    std::string name;
};

/// Defines the colour-blend filter "pts_blend_color" from its two shader sources in the resource
/// folder. An image drawn through it has its colour mixed toward the parameter `u_color` (a Color)
/// by `u_amount` (from 0 to 1), and keeps its alpha:
///
///     loadBlendColorEffect();
///     image.filter = Filter{.effect = effects().find(EffectCategory::Filter, "pts_blend_color"),
///                           .parameters = {{"u_color", Color{1, 0, 0}}, {"u_amount", 0.5}}};
///
/// Throws when a source cannot be read or does not compile; nothing is defined then.
LoadedEffect loadBlendColorEffect();

} // namespace virelle
