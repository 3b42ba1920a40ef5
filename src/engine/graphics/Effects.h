#pragma once

#include "engine/graphics/Effect.h"

#include <utility>

namespace virelle {

/// The custom effects that have been defined, by category and name.
///
///     effects().define({.name = "sepia", .vertexShader = vertex, .fragmentShader = fragment});
///     image.filter = Filter{.effect = effects().find(EffectCategory::Filter, "sepia")};
class Effects {
public:
    /// Where OpenGL is at hand, compiles and links the program first, and throws with the
    /// compiler's message when that fails; nothing is defined then. Without OpenGL nothing can
    /// check the sources, nor run them. A new definition under a name that is taken replaces the
    /// old one, which the images that show it keep.
    void define(Effect effect);
    /// Null when none has been defined under the name.
    std::shared_ptr<const Effect> find(EffectCategory category, const std::string& name) const;

private:
    std::map<std::pair<EffectCategory, std::string>, std::shared_ptr<const Effect>> m_effects;
};

} // namespace virelle
