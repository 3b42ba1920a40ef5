/*
 * Loads atlases from the resource folder, keeps them in a list and publishes their sprites to the
 * picture library. An atlas is known by its full name, the base name with the ending of the
 * current resolution, and that ending also decides the image folder. `loadAtlas` goes through
 * `readAtlas` and then `publish`, while `unloadAtlas` withdraws the names and publishes the
 * remaining atlases again.
 */
#include "ui/sprite/TextureManager.h"

#include "engine/Runtime.h"
#include "engine/graphics/PictureLibrary.h"
#include "engine/system/Log.h"
#include "ui/sprite/ResourceJson.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

struct Resolution {
    std::string_view type;
    std::string_view suffix;
    std::string_view folder;
};

constexpr std::array resolutions{
    Resolution{"SD", "_sd", "gfx/sd/"},
    Resolution{"HD", "_hd", "gfx/hd/"},
    Resolution{"SemiHD", "_semihd", "gfx/semihd/"},
    Resolution{"HDL", "_hdl", "gfx/hdl/"},
};

Resolution resolutionOfAtlas(const std::string& fullName) {
    for (const auto& resolution : resolutions) {
        if (fullName.ends_with(resolution.suffix))
            return resolution;
    }
    // The suffix stays empty here, so `readAtlas` cuts nothing off the name.
    return {.folder = "gfx/"};
}

void publish(const TextureAtlas& atlas) {
    for (const auto& [name, sequences] : atlas.sprites())
        pictures().addSprite(name, sequences);
}

} // namespace

TextureManager::TextureManager(const ResolutionProfile& profile, const Log& log)
    : m_profile(profile), m_log(log) {}

const TextureAtlas& TextureManager::loadAtlas(const std::string& baseName) {
    return loadAtlas(baseName, {});
}

const TextureAtlas& TextureManager::loadAtlas(const std::string& name, const LoadOptions& options) {
    const std::string fullName = options.withProfileSuffix ? name + resolutionSuffix() : name;
    // An atlas that is already loaded is returned as it is, whatever `options` says about scale or
    // animations.
    const auto loaded = std::ranges::find(m_atlases, fullName, &TextureAtlas::name);
    if (loaded != m_atlases.end())
        return *loaded;
    // The atlas is complete before it joins the list, so one that throws while it is read is
    // neither listed nor published. A list keeps its elements in place, so references returned
    // earlier survive later loads.
    publish(m_atlases.emplace_back(readAtlas(fullName, options)));
    m_log.debug("TextureManager: Done with " + fullName);
    return m_atlases.back();
}

void TextureManager::unloadAtlas(const std::string& baseName) {
    const std::string fullName = baseName + resolutionSuffix();
    m_log.debug("TextureManager: Unloading " + fullName);
    const auto loaded = std::ranges::find(m_atlases, fullName, &TextureAtlas::name);
    if (loaded == m_atlases.end()) {
        m_log.debug("TextureManager: can not find " + fullName);
        return;
    }
    // The names are read from the atlas itself, so this has to come before the erase.
    for (const auto& [name, sequences] : loaded->sprites())
        pictures().removeSprite(name);
    // It must be gone before the others are published, or its own names would come back with
    // theirs. References to it end here.
    m_atlases.erase(loaded);
    // Another atlas may hold some of the same names.
    std::ranges::for_each(m_atlases, publish);
}

std::vector<std::string> TextureManager::getAllAtlasName() const {
    std::vector<std::string> names;
    for (const auto& atlas : m_atlases)
        names.push_back(atlas.name());
    return names;
}

std::string TextureManager::resolutionSuffix() const {
    const auto found = std::ranges::find(resolutions, m_profile.type, &Resolution::type);
    return std::string(found == resolutions.end() ? "" : found->suffix);
}

TextureAtlas TextureManager::readAtlas(const std::string& fullName,
                                       const LoadOptions& options) const {
    const Resolution resolution = resolutionOfAtlas(fullName);
    // "Menu_hd" gives the base name "Menu", the image "gfx/hd/Menu.png", the frame table
    // "gfx/Menu_hd.json" and, by default, the animations "gfx/Menu_anim.json". The animation table
    // is thus shared by all resolutions.
    const std::string baseName = fullName.substr(0, fullName.size() - resolution.suffix.size());
    const std::string imagePath = std::string(resolution.folder) + baseName + ".png";
    m_log.debug("TextureManager: Loading " + fullName + ": " + imagePath);

    const Json frameTable = readResourceJson("gfx/" + fullName + ".json");
    TextureAtlas atlas(fullName, pictures().loadResource(imagePath), frameTable, options.scale);
    const std::string animationPath = "gfx/" + baseName + options.animSuffix + ".json";
    // Animations are optional: without a readable table the atlas has its frames only.
    if (const auto animations = findResourceJson(animationPath)) {
        m_log.debug("TextureManager: Loading animation for " + fullName + ":" + animationPath);
        atlas.defineSprites(animations);
    }
    return atlas;
}

} // namespace virelle
