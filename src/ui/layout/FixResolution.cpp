/*
 * Converts layout JSON from one device profile to another. Each public conversion hands its
 * profiles and arithmetic to convert, which changes the layout in memory and writes it to the
 * temporary folder under the target's file name. modifyY uses the same reading and writing but
 * only shifts heights and keeps the file name.
 */
#include "ui/layout/FixResolution.h"

#include "engine/Platform.h"
#include "engine/io/Files.h"
#include "engine/io/Text.h"
#include "ui/sprite/ResourceJson.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace virelle {

namespace {

// The name is matched against a layout's "resolution"; the suffixes are swapped inside atlas and
// file names.
struct Profile {
    const char* name;
    const char* atlasSuffix;
    const char* fileSuffix;
};

constexpr Profile sd{"iPhone", "_sd", "_iphone"};
constexpr Profile hd{"iPhone4", "_hd", "_iphone4"};
constexpr Profile hdl{"iPad", "_hdl", "_ipad"};
constexpr Profile semiHd{"iPad3", "_semihd", "_ipad3"};

void adjust(Json& object, std::initializer_list<const char*> keys, double factor, double shift) {
    for (const char* key : keys) {
        // Keys that are absent or not numbers are skipped. Fractions round up, so 25 at a factor
        // of 0.5 becomes 13, and llround stores it as an integer.
        if (const auto value = JsonView(object)[key].number())
            object[key] = std::llround(std::ceil(*value * factor + shift));
    }
}

} // namespace

struct FixResolution::Conversion {
    Profile from;
    Profile to;
    double factor = 1;
    /// With one, a point placeholder keeps its size and is moved by this much.
    std::optional<double> pointShift;
};

bool FixResolution::convert_Hd_to_Sd(const Path& path) const {
    return convert(path, {.from = hd, .to = sd, .factor = 0.5, .pointShift = -9});
}

bool FixResolution::convertHd_to_HdL(const Path& path) const {
    return convert(path, {.from = hd, .to = hdl});
}

bool FixResolution::convertHdL_to_SHd(const Path& path) const {
    return convert(path, {.from = hdl, .to = semiHd, .factor = 2});
}

bool FixResolution::modifyY(const Path& path, double offset) const {
    auto layout = read(path);
    if (!layout)
        return false;
    for (Json& object : (*layout)["objects"])
        adjust(object, {"Y"}, 1, offset);
    return write(path.filename(), *layout);
}

bool FixResolution::convert(const Path& path, const Conversion& conversion) const {
    const auto& [from, to, factor, pointShift] = conversion;
    auto layout = read(path);
    // This also covers a failed read, which has no resolution to match.
    if (JsonView(layout)["resolution"].text() != from.name)
        return false;
    (*layout)["resolution"] = to.name;
    for (Json& atlas : (*layout)["atlases"])
        atlas = replaceAll(JsonView(atlas).text().value_or(""), from.atlasSuffix, to.atlasSuffix);
    for (Json& object : (*layout)["objects"]) {
        // With a factor of 0.5 and a shift of -9, a point at 100 goes to 41. At a factor of 1 the
        // other objects are not touched, not even rounded.
        if (pointShift && JsonView(object)["type"].text() == "PointPlaceholder")
            adjust(object, {"X", "Y"}, factor, *pointShift);
        else if (factor != 1)
            adjust(object, {"X", "Y", "Width", "Height"}, factor, 0);
    }
    // From hd to sd, a name ending in "_iphone4.json" comes out ending in "_iphone.json".
    return write(replaceAll(path.filename().string(), from.fileSuffix, to.fileSuffix), *layout);
}

std::optional<Json> FixResolution::read(const Path& path) const {
    auto layout = findResourceJson(path);
    if (JsonView(layout).isObject())
        return layout;
    m_platform.log.debug("Can't convert " + path.string());
    return std::nullopt;
}

bool FixResolution::write(const std::string& fileName, const Json& layout) const {
    return !writeFileAtomically(m_platform.folders.temporary / fileName, toJsonText(layout));
}

} // namespace virelle
