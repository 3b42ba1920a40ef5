#pragma once

#include "engine/graphics/Picture.h"

#include <filesystem>
#include <map>
#include <optional>

namespace virelle {

/// Loads picture files, and knows the frames and animations of the loaded sheets by name.
class PictureLibrary {
public:
    /// With `prefersDouble`, "name@2x.png" is taken in place of "name.png" where there is one.
    PictureLibrary(std::filesystem::path resources, bool prefersDouble);

    const std::filesystem::path& resources() const { return m_resources; }

    /// A picture of the resource folder, shared with all who still show it. Throws when it is
    /// missing: the build makes every one of them.
    Picture loadResource(const std::string& path);
    /// Any file, read anew. Nothing when it is missing or not a picture.
    static std::optional<Picture> loadFile(const std::filesystem::path& file);

    /// Of two with one name, the earlier stays. A plain frame is a one-frame sequence.
    void addSprite(const std::string& name, std::vector<Sequence> sequences);
    void removeSprite(const std::string& name);
    /// Null when no loaded sheet has the name.
    const std::vector<Sequence>* findSprite(const std::string& name) const;

private:
    struct CachedFile {
        std::weak_ptr<const Bitmap> bitmap;
        Bounds source;
        Size size;
    };

    std::filesystem::path m_resources;
    bool m_prefersDouble;
    std::map<std::string, CachedFile> m_files;
    std::map<std::string, std::vector<Sequence>> m_sprites;
};

} // namespace virelle
