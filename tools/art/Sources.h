#pragma once

#include "Picture.h"

#include <filesystem>
#include <map>
#include <vector>

namespace virelle {

/// Turns the files of the art folder into pictures: SVG documents, with the shared parts and the
/// icons that they refer to copied in, and the lines of glyph and flag lists.
class Sources {
public:
    struct Locations {
        std::filesystem::path parts;
        std::filesystem::path iconFont;
        std::filesystem::path flags;
    };

    explicit Sources(Locations locations);

    /// Whether a picture is named by its file alone or by its path below the folder.
    enum class Naming { FileName, RelativePath };

    /// The pictures in a folder and below it, in byte order of their names.
    std::vector<Picture> picturesIn(const std::filesystem::path& folder, Naming naming) const;

private:
    std::vector<Picture> picturesOf(const std::filesystem::path& file) const;
    Picture glyph(const std::string& line) const;
    Picture flag(const std::string& line) const;
    std::string selfContained(const std::string& svg) const;
    std::string partDefining(const std::string& part, const std::string& id) const;
    std::string iconDefinition(const std::string& name) const;

    Locations m_locations;
    std::map<std::string, std::string> m_iconOutlines;
};

} // namespace virelle
