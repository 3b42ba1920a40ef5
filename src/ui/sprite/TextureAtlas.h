#pragma once

#include "engine/graphics/Picture.h"

#include <map>
#include <optional>

namespace virelle {

class JsonView;

/// One sheet image, cut into named frames, and the animations made of them.
class TextureAtlas {
public:
    using Sprites = std::map<std::string, std::vector<Sequence>>;

    /// Every frame counts as `scale` times its size in the sheet.
    TextureAtlas(std::string name, const Picture& sheet, JsonView frameTable, double scale);

    const std::string& name() const { return m_name; }
    /// By frame or animation name. A frame is a sequence of one.
    const Sprites& sprites() const { return m_sprites; }
    /// The position in the frame table.
    std::optional<std::size_t> getFrameNumber(const std::string& frameName) const;
    /// Adds the animations of a table. Throws when one names a frame that is not here.
    void defineSprites(JsonView animationTable);

private:
    Sequence defineSequence(JsonView definition, const std::string& sequenceName) const;
    std::size_t frameOf(JsonView definition, int number) const;

    std::string m_name;
    std::vector<Picture> m_frames;
    Sprites m_sprites;
};

} // namespace virelle
