/*
 * Finds a picture by name and fits it to the layout. The constructors get it from `spriteFrame` or
 * `singleImage` unless it is handed in, and then all go through `fitImage`, which AnimatedSprite
 * shares.
 */
#include "ui/sprite/Sprite.h"

#include "core/Device.h"
#include "core/Utilities.h"
#include "engine/Runtime.h"
#include "engine/graphics/PictureLibrary.h"

namespace virelle {

Sprite::Sprite(const Options& options)
    : Image(options.image.empty() ? spriteFrame(options.name) : singleImage(options.image)) {
    fitImage(*this, options);
}

Sprite::Sprite(const std::string& name) : Sprite(spriteFrame(name)) {}

Sprite::Sprite(Picture picture) : Image(std::move(picture)) {
    fitImage(*this, {});
}

void Sprite::setFrame(const std::string& name) {
    setPicture(spriteFrame(name));
}

const std::vector<Sequence>& spriteSequences(const std::string& name) {
    const auto* sequences = pictures().findSprite(name);
    if (!sequences)
        throw std::invalid_argument("TextureManager: Unknown sprite " + name);
    // This refers to the library's entry and is no copy, so a caller that wants to change it has
    // to copy it first.
    return *sequences;
}

Picture spriteFrame(const std::string& name) {
    // An animation name gives the first frame of its first sequence.
    return spriteSequences(name).at(0).frames.at(0);
}

Picture singleImage(const std::string& name) {
    return pictures().loadResource(imageDir + name);
}

// `scale` is read only when neither width nor height is set. Tint, position and anchor are
// overwritten in every case.
void fitImage(Image& image, const Sprite::Options& options) {
    if (options.width && options.height)
        image.scaleToSize({*options.width, *options.height});
    else if (options.width)
        image.scaleToWidth(*options.width);
    else if (options.height)
        image.scaleToHeight(*options.height);
    else
        image.setScale(options.scale.value_or(device().resourceScale));
    image.tint = options.color;
    image.setPosition({options.x, options.y});
    image.setAnchor(options.anchorX, options.anchorY);
}

} // namespace virelle
