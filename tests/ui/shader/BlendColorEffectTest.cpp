/*
 * Checks that loading the blend colour effect registers it with the text of its vertex and
 * fragment shader files, and that nothing is registered when one file is missing. Each test first
 * makes a Runtime over the resource folder it wants, then loads the effect and looks it up in the
 * filter category.
 */
#include "ui/shader/BlendColorEffect.h"

#include "engine/Runtime.h"
#include "engine/graphics/Effects.h"
#include "engine/io/Folders.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

std::shared_ptr<const Effect> blendColor() {
    return effects().find(EffectCategory::Filter, "pts_blend_color");
}

TEST(BlendColorEffect, IsDefinedFromItsTwoShaderFiles) {
    const Path resources = Folders::standard().resources;
    const Runtime runtime({.resources = resources});
    EXPECT_EQ(loadBlendColorEffect().name, "pts_blend_color");
    const auto effect = blendColor();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->name, "pts_blend_color");
    EXPECT_EQ(effect->vertexShader, readFile(resources / "shaders/pts_blend_color.vert"));
    EXPECT_EQ(effect->fragmentShader, readFile(resources / "shaders/pts_blend_color.frag"));
}

TEST(BlendColorEffect, AMissingShaderFileDefinesNothing) {
    const TemporaryFolder resources;
    // Only the vertex shader is put in the folder, so the fragment shader is the one the error
    // must name.
    putFile(resources / "shaders/pts_blend_color.vert",
            readFile(Folders::standard().resources / "shaders/pts_blend_color.vert").value());
    const Runtime runtime({.resources = resources.path()});
    EXPECT_THAT([] { loadBlendColorEffect(); }, testing::ThrowsMessage<std::runtime_error>(
                                                    "Cannot read shaders/pts_blend_color.frag"));
    EXPECT_FALSE(blendColor());
}

} // namespace
} // namespace virelle::test
