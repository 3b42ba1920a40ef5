/*
 * Reads a filter's two shader sources from the resource folder and defines the effect under the
 * last part of a dotted path.
 */
#include "ui/shader/BlendColorEffect.h"

#include "engine/Runtime.h"
#include "engine/graphics/Effects.h"
#include "engine/graphics/PictureLibrary.h"
#include "engine/io/Files.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace virelle {

namespace {

std::string readResource(const std::string& path) {
    if (auto text = readFile(pictures().resources() / path))
        return std::move(*text);
    throw std::runtime_error("Cannot read " + path);
}

/// An effect's module path names it by its last part; the parts before it are its folder.
LoadedEffect loadFilterEffect(std::string_view modulePath) {
    // "shaders.pts_blend_color" gives the name "pts_blend_color" and the folder "shaders/".
    // Without a dot, `npos + 1` wraps to 0, so the whole path is the name and the folder stays
    // empty.
    const std::size_t lastDot = modulePath.rfind('.');
    const std::string name(modulePath.substr(lastDot + 1));
    std::string folder(modulePath.substr(0, lastDot == std::string_view::npos ? 0 : lastDot + 1));
    std::ranges::replace(folder, '.', '/');
    // Both sources are read before `define` is entered, so a missing one throws first.
    effects().define({.category = EffectCategory::Filter,
                      .name = name,
                      .vertexShader = readResource(folder + name + ".vert"),
                      .fragmentShader = readResource(folder + name + ".frag")});
    return {name};
}

} // namespace

LoadedEffect loadBlendColorEffect() {
    return loadFilterEffect("shaders.pts_blend_color");
}

} // namespace virelle
