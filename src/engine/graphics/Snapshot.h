#pragma once

#include "engine/graphics/Color.h"
#include "engine/graphics/Picture.h"

#include <filesystem>

namespace virelle {

class DisplayObject;
struct DisplayList;

/// A still picture of the screen or of a part of the display tree, a pixel to a content unit.
///
///     if (Snapshot::of(card).save(documents / "rank.jpg"))
///         share();
class Snapshot {
public:
    static Snapshot ofScreen();
    /// The object alone, in the size that it has on screen, even when covered or off screen.
    static Snapshot of(const DisplayObject& object);
    Snapshot(const DisplayList& list, const Bounds& area, Color background);
    /// The pixels of the picture's whole file.
    explicit Snapshot(const Picture& picture) : m_bitmap(picture.bitmap) {}

    Size size() const;
    Color colorAt(Point pixel) const;
    /// Writes a JPEG for the extensions ".jpg" and ".jpeg", else a PNG. Says whether it could.
    [[nodiscard]] bool save(const std::filesystem::path& file) const;
    bool operator==(const Snapshot& other) const;

private:
    std::shared_ptr<const Bitmap> m_bitmap;
};

} // namespace virelle
