/*
 * Cuts a sheet into frames and builds named sequences from them. The constructor fills `m_frames`,
 * in table order, and enters each frame as a sprite of its own. `defineSprites` comes after it,
 * since every animation is put together by looking up frames in that list.
 */
#include "ui/sprite/TextureAtlas.h"

#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace virelle {

namespace {

Bounds readRectangle(JsonView rectangle, Size unit) {
    const auto read = [&](const char* key) { return rectangle[key].number().value_or(0); };
    // A missing number counts as 0. With x 0.25, width 0.5 and a unit width of 1024, the left side
    // is 256 and the right side 768.
    return {read("x") * unit.width, read("y") * unit.height,
            (read("x") + read("width")) * unit.width, (read("y") + read("height")) * unit.height};
}

Picture cutFrame(const Picture& sheet, JsonView frame, double scale) {
    // "uvRect" holds fractions of the sheet and is multiplied by its size; "textureRect" is taken
    // as it stands.
    const Bounds part = frame["uvRect"].isPresent() ? readRectangle(frame["uvRect"], sheet.size)
                                                    : readRectangle(frame["textureRect"], {1, 1});
    Picture picture = sheet.cut(frame["name"].text().value_or(""), part);
    // Only the size that the frame counts as changes, after the cut: 100 by 40 at scale 0.5
    // becomes 50 by 20.
    picture.size = {picture.size.width * scale, picture.size.height * scale};
    return picture;
}

} // namespace

TextureAtlas::TextureAtlas(std::string name, const Picture& sheet, JsonView frameTable,
                           double scale)
    : m_name(std::move(name)) {
    for (const JsonView frame : frameTable["frames"].items()) {
        const Picture& picture = m_frames.emplace_back(cutFrame(sheet, frame, scale));
        m_sprites[picture.name] = {{.name = "sprite", .frames = {picture}}};
    }
}

std::optional<std::size_t> TextureAtlas::getFrameNumber(const std::string& frameName) const {
    const auto found = std::ranges::find(m_frames, frameName, &Picture::name);
    if (found == m_frames.end())
        return std::nullopt;
    return found - m_frames.begin();
}

void TextureAtlas::defineSprites(JsonView animationTable) {
    for (const auto& [animationName, entry] : animationTable.members()) {
        std::vector<Sequence> sequences;
        for (const auto& [sequenceName, definition] : entry["animations"].members())
            sequences.push_back(defineSequence(definition, sequenceName));
        // An entry without "animations" is itself the definition of a single sequence.
        if (sequences.empty())
            sequences.push_back(defineSequence(entry, "anim"));
        // This replaces a frame's own entry when an animation has the same name. The frame stays
        // in `m_frames`, so later definitions still find it.
        m_sprites[animationName] = std::move(sequences);
    }
}

Sequence TextureAtlas::defineSequence(JsonView definition, const std::string& sequenceName) const {
    Sequence sequence{.name = sequenceName,
                      .time = Milliseconds(definition["time"].number().value_or(0)),
                      .loopCount = definition["loopCount"].integer().value_or(0)};
    if (definition["notSequential"].flag().value_or(false)) {
        // Each number is looked up by name, so frames may come in any order and repeat, as in 1,
        // 2, 1.
        for (const JsonView number : definition["frames"].items())
            sequence.frames.push_back(m_frames[frameOf(definition, number.integer().value_or(0))]);
    } else {
        // Only the first frame is looked up by name; the others follow it in the frame table,
        // whatever they are called. If the first is at position 7 and "frameCount" is 3, the
        // sequence takes 7, 8 and 9. Running past the table's end throws.
        const auto first = frameOf(definition, definition["start"].integer().value_or(1));
        for (int step = 0; step < definition["frameCount"].integer().value_or(1); ++step)
            sequence.frames.push_back(m_frames.at(first + step));
    }
    return sequence;
}

std::size_t TextureAtlas::frameOf(JsonView definition, int number) const {
    // The number is not padded: "walk_", 3 and ".png" make "walk_3.png", not "walk_03.png".
    const std::string frameName = definition["prefix"].text().value_or("") +
                                  std::to_string(number) + definition["suffix"].text().value_or("");
    if (const auto index = getFrameNumber(frameName))
        return *index;
    throw std::runtime_error("Cannot find frame " + frameName);
}

} // namespace virelle
