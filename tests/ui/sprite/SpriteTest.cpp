/*
 * Tests how pictures from atlases become sprites, animations and stretchable frames. Sprites are
 * found by frame name, which works only while an atlas holding that frame is loaded, so the tests
 * load atlases before they build anything from a frame. Sizes are compared with those of the atlas
 * frame itself, not with fixed numbers. The frame tests look at the tiles a PopupBg is built from,
 * as its children.
 */
#include "engine/io/Json.h"
#include "ui/WidgetFixture.h"
#include "ui/frame/PopupBg.h"
#include "ui/sprite/AnimatedSprite.h"

#include <nlohmann/json.hpp>

namespace virelle::test {

using SpriteTest = WidgetFixture;

TEST_F(SpriteTest, IsFittedToTheSizeAskedFor) {
    loadAtlases();
    const std::string name = "btn_close.png";
    const Size frame = spriteFrame(name).size;
    // With neither scale nor size given, a sprite is 1.125 times its frame. One given side keeps
    // the proportions, so twice the width also doubles the height, while two given sides stretch
    // the picture freely.
    const std::pair<Sprite::Options, Size> cases[] = {
        {{.name = name}, {frame.width * 1.125, frame.height * 1.125}},
        {{.name = name, .scale = 1}, frame},
        {{.name = name, .width = frame.width * 2}, {frame.width * 2, frame.height * 2}},
        {{.name = name, .height = frame.height / 2}, {frame.width / 2, frame.height / 2}},
        {{.name = name, .width = frame.width, .height = frame.height * 4},
         {frame.width, frame.height * 4}},
    };
    for (const auto& [options, size] : cases)
        EXPECT_EQ(Sprite(options).contentBounds().size(), size);
}

TEST_F(SpriteTest, IsKnownOnlyWhileItsAtlasIsLoaded) {
    EXPECT_THROW(Sprite("preview_1.png"), std::invalid_argument);
    const auto& atlas = ui.textureManager.loadAtlas("PlayFun_cpable");
    EXPECT_EQ(&ui.textureManager.loadAtlas("PlayFun_cpable"), &atlas);
    EXPECT_NO_THROW(Sprite("preview_1.png"));
    // The atlas was loaded twice, yet one unload removes its frames: loads are not counted.
    ui.textureManager.unloadAtlas("PlayFun_cpable");
    EXPECT_THROW(Sprite("preview_1.png"), std::invalid_argument);

    // A failed load must not leave its name in the list of atlases.
    EXPECT_THROW(ui.textureManager.loadAtlas("Missing"), std::runtime_error);
    EXPECT_THAT(ui.textureManager.getAllAtlasName(), IsEmpty());
}

TEST_F(SpriteTest, PlaysTheSequencesOfTheAnimationTable) {
    ui.textureManager.loadAtlas("PlayFun_cpable");
    auto& preview = stage().add<AnimatedSprite>({.name = "preview_anim"});
    EXPECT_FALSE(preview.isPlaying());
    preview.play();
    runFrames(900ms);
    EXPECT_EQ(preview.picture().name, "preview_3.png");
    // Choosing another sequence is followed by play() again, and the picture then comes from the
    // new sequence.
    preview.setSequence("anim2");
    preview.play();
    runFrames(1000ms);
    EXPECT_EQ(preview.picture().name, "preview_2.png");
}

TEST_F(SpriteTest, AnAnimationOfAMissingFrameIsRefused) {
    // Frame names are put together from prefix, number and suffix. No numbers are given here and
    // the first name looked for is a1.png, so counting starts at 1.
    const Json animations = Json::parse(R"({"spin": {"prefix": "a", "suffix": ".png"}})");
    TextureAtlas atlas("empty", {}, {}, 1);
    EXPECT_THAT([&] { atlas.defineSprites(animations); },
                testing::ThrowsMessage<std::runtime_error>("Cannot find frame a1.png"));
}

TEST_F(SpriteTest, AFrameTakesAnySizeDownToItsCorners) {
    auto& frame = stage().add<PopupBg>(
        {.width = 500, .height = 300, .image = "quit_dialog_bkg.png", .baseScale = 0.25});
    const Size corner = frame.child(0).localBounds().size();
    EXPECT_EQ(frame.contentBounds(), (Bounds{-250, -150, 250, 150}));
    // A width of 1 is less than two corners need, so the frame stops at twice the corner width,
    // from -corner.width to corner.width. The height stays 300 and the corner itself is not
    // squeezed.
    frame.setWidth(1);
    EXPECT_EQ(frame.contentBounds(), (Bounds{-corner.width, -150, corner.width, 150}));
    EXPECT_EQ(frame.child(0).localBounds().size(), corner);
    EXPECT_THROW(SlicedImage({.path = "never/registered.png"}), std::logic_error);
}

TEST_F(SpriteTest, AFrameCanBeCutFromAnAtlasFrame) {
    loadAtlases();
    const Picture whole = spriteFrame("magic_bkg_on.png");
    auto& frame = stage().add<PopupBg>({.width = 600,
                                        .height = 100,
                                        .frame = "magic_bkg_on.png",
                                        .sideInset = 0.3,
                                        .capInset = 0});
    EXPECT_EQ(frame.contentBounds(), (Bounds{-300, -50, 300, 50}));
    ASSERT_EQ(frame.numChildren(), 9u);
    for (std::size_t tile = 0; tile < frame.numChildren(); ++tile) {
        // Each of the nine tiles must take its pixels from inside the region of the whole frame,
        // or parts of neighbouring pictures in the atlas would show.
        const Bounds part = dynamic_cast<const Image&>(frame.child(tile)).picture().source;
        EXPECT_GE(part.left, whole.source.left) << tile;
        EXPECT_LE(part.right, whole.source.right) << tile;
        EXPECT_GE(part.top, whole.source.top) << tile;
        EXPECT_LE(part.bottom, whole.source.bottom) << tile;
    }
    EXPECT_THROW(PopupBg({.frame = "no_such_frame.png"}), std::logic_error);
}

} // namespace virelle::test
