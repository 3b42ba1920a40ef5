/*
 * Loads resource pictures through a cache by path, and keeps sprite sequences by name. The cache
 * holds weak pointers, so a bitmap lives only as long as some picture uses it, and is read again
 * after that.
 */
#include "engine/graphics/PictureLibrary.h"

#include <stdexcept>

namespace virelle {

namespace {

std::optional<Picture> loadDouble(const std::filesystem::path& file) {
    auto doubled = file;
    doubled.replace_filename(file.stem().string() + "@2x" + file.extension().string());
    auto picture = PictureLibrary::loadFile(doubled);
    if (picture) {
        picture->name = file.filename().string();
        // Only the shown size is halved: a file of 200 by 100 pixels keeps that source and shows
        // at 100 by 50.
        picture->size = {picture->size.width / 2, picture->size.height / 2};
    }
    return picture;
}

} // namespace

PictureLibrary::PictureLibrary(std::filesystem::path resources, bool prefersDouble)
    : m_resources(std::move(resources)), m_prefersDouble(prefersDouble) {}

Picture PictureLibrary::loadResource(const std::string& path) {
    const auto file = m_resources / path;
    // This makes an entry even if loading then throws. Its empty weak pointer fails to lock, so
    // the next call tries the file again.
    CachedFile& cached = m_files[path];
    if (auto bitmap = cached.bitmap.lock())
        return {file.filename().string(), std::move(bitmap), cached.source, cached.size};

    // Falls back to the plain file when the double one is missing or unreadable.
    auto picture = m_prefersDouble ? loadDouble(file) : std::nullopt;
    if (!picture)
        picture = loadFile(file);
    if (!picture)
        throw std::runtime_error("no picture at " + path);
    cached = {picture->bitmap, picture->source, picture->size};
    return *picture;
}

void PictureLibrary::addSprite(const std::string& name, std::vector<Sequence> sequences) {
    m_sprites.try_emplace(name, std::move(sequences));
}

void PictureLibrary::removeSprite(const std::string& name) {
    m_sprites.erase(name);
}

const std::vector<Sequence>* PictureLibrary::findSprite(const std::string& name) const {
    const auto found = m_sprites.find(name);
    // The pointer leads into the map. It survives the adding of other sprites, but not the removal
    // of this one.
    return found == m_sprites.end() ? nullptr : &found->second;
}

} // namespace virelle
