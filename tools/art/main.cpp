// Makes the app's pictures from the art folder, as assets/art/README.md describes.

#include "Publisher.h"
#include "Sources.h"

#include <QCoreApplication>

#include <cstdio>
#include <set>
#include <stdexcept>

namespace {

using namespace virelle;
namespace fs = std::filesystem;

// Each name is both a folder of the art and the stem of the files published from it.
constexpr std::array atlasNames{"Common_PlayFun_non_cpable", "PlayFun_cpable",
                                "SelectMode_PlayNote_cpable", "SelectMode_PlayNote_non_cpable"};

/// Takes the names of the pictures. Throws when one is taken already.
std::vector<Picture> claimNames(std::vector<Picture> pictures, std::set<std::string>& taken) {
    for (const Picture& picture : pictures) {
        if (!taken.insert(picture.name).second)
            throw std::runtime_error(picture.name + " has two sources");
    }
    return pictures;
}

void publishAll(const fs::path& art, const Sources& sources, const Publisher& publisher) {
    using enum Sources::Naming;
    // Shared by all the atlases, so a frame name may occur in only one of them. Loose images have
    // sets of their own and may repeat a frame's name.
    std::set<std::string> frameNames;
    for (const auto* atlas : atlasNames)
        publisher.publishAtlas(atlas,
                               claimNames(sources.picturesIn(art / atlas, FileName), frameNames));

    std::set<std::string> imageNames;
    publisher.publishImages("gfx/images/hd",
                            claimNames(sources.picturesIn(art / "images", FileName), imageNames));
    std::set<std::string> paths;
    // The empty folder stands for the root of the resources, since these names already hold their
    // paths.
    publisher.publishImages({},
                            claimNames(sources.picturesIn(art / "elsewhere", RelativePath), paths));
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    // The program's own name and five arguments.
    if (argc != 6) {
        std::fputs("usage: virelle-art ART ICON-FONT FLAGS CACHE RESOURCES\n", stderr);
        return 2;
    }
    // Failures from every stage end up here. Whatever was published before one keeps its receipt,
    // so the next run skips it if its sources are unchanged.
    try {
        const fs::path art = argv[1];
        // The publisher takes the resources first and the cache second, the reverse of the command
        // line.
        publishAll(art, Sources({.parts = art / "parts", .iconFont = argv[2], .flags = argv[3]}),
                   Publisher(argv[5], argv[4]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
}
