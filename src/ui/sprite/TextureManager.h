#pragma once

#include "ui/layout/ResolutionProfile.h"
#include "ui/sprite/TextureAtlas.h"

#include <array>
#include <list>

namespace virelle {

class Log;

/// Loads atlases and makes their frames known by name, so that any Sprite can show them. Of two
/// frames with one name, that of the atlas loaded first is served.
class TextureManager {
public:
    struct LoadOptions {
        /// Off when the name already has its ending, such as "_hd".
        bool withProfileSuffix = true;
        double scale = 1;
        std::string animSuffix = "_anim";
    };

    /// The base names of the app's atlases, in the order of loading.
    static constexpr std::array appAtlases{"Common_PlayFun_non_cpable", "PlayFun_cpable",
                                           "SelectMode_PlayNote_cpable",
                                           "SelectMode_PlayNote_non_cpable"};

    TextureManager(const ResolutionProfile& profile, const Log& log);

    /// Reads nothing when the atlas is loaded already. Throws when its files are not usable.
    const TextureAtlas& loadAtlas(const std::string& baseName);
    const TextureAtlas& loadAtlas(const std::string& name, const LoadOptions& options);
    /// Sprites that show its frames go on doing so.
    void unloadAtlas(const std::string& baseName);
    std::vector<std::string> getAllAtlasName() const;

private:
    std::string resolutionSuffix() const;
    TextureAtlas readAtlas(const std::string& fullName, const LoadOptions& options) const;

    const ResolutionProfile& m_profile;
    const Log& m_log;
    std::list<TextureAtlas> m_atlases;
};

} // namespace virelle
