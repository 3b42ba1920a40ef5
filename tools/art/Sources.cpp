/*
 * Collects pictures from a folder tree, where an SVG file gives one picture and a list gives one
 * for each entry. Every picture, whether read or composed from a list line, passes through the
 * same step that copies in the parts and icons it refers to. The finished text therefore changes
 * whenever one of those does. Icon outlines are read once from the font at construction, the other
 * shared files when a picture needs them.
 */
#include "Sources.h"

#include "Files.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

namespace virelle {

namespace fs = std::filesystem;

namespace {

// Maps the name of each glyph element to its path data; when a name repeats, the last one counts.
std::map<std::string, std::string> readOutlines(const fs::path& font) {
    std::map<std::string, std::string> outlines;
    QXmlStreamReader xml(QByteArray::fromStdString(readWholeFile(font)));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"glyph")
            continue;
        const auto attributes = xml.attributes();
        outlines[attributes.value("glyph-name").toString().toStdString()] =
            attributes.value("d").toString().toStdString();
    }
    return outlines;
}

/// The lines of a list that are neither blank nor comments.
std::vector<std::string> entriesOf(const fs::path& list) {
    std::vector<std::string> entries;
    std::istringstream text(readWholeFile(list));
    // Skipping white space before each line also swallows blank lines and indentation, so an
    // indented '#' still marks a comment.
    for (std::string line; std::getline(text >> std::ws, line);) {
        if (!line.starts_with('#'))
            entries.push_back(line);
    }
    return entries;
}

std::string document(const std::string& attributes, const std::string& content) {
    return "<svg xmlns='http://www.w3.org/2000/svg' " + attributes + ">" + content + "</svg>";
}

} // namespace

// The outlines are read through m_locations, which must therefore stay declared before
// m_iconOutlines.
Sources::Sources(Locations locations)
    : m_locations(std::move(locations)), m_iconOutlines(readOutlines(m_locations.iconFont)) {}

std::vector<Picture> Sources::picturesIn(const fs::path& folder, Naming naming) const {
    if (!fs::exists(folder))
        return {};
    // A directory iterator promises no order; the set sorts the paths, so that equal names keep
    // the same order from run to run.
    const std::set<fs::path> files(fs::recursive_directory_iterator(folder), {});
    std::vector<Picture> pictures;
    for (const auto& file : files) {
        try {
            for (auto& picture : picturesOf(file)) {
                // Only the last component is replaced: "a/b.svg" becomes "a/b.png", and an entry
                // "x.png" in "a/list.glyphs" becomes "a/x.png".
                if (naming == Naming::RelativePath)
                    picture.name = file.lexically_relative(folder).replace_filename(picture.name);
                pictures.push_back(std::move(picture));
            }
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(file.string() + ": " + error.what());
        }
    }
    // Sorted again, because list entries bring names of their own that do not follow the order of
    // the files.
    std::ranges::stable_sort(pictures, {}, &Picture::name);
    return pictures;
}

std::vector<Picture> Sources::picturesOf(const fs::path& file) const {
    std::vector<Picture> pictures;
    const auto kind = file.extension();
    if (kind == ".svg") {
        // "btn_close.svg" becomes "btn_close.png", while "bg_fun.jpg.svg" already carries its
        // extension and becomes "bg_fun.jpg".
        const std::string stem = file.stem();
        const auto name = stem.ends_with(".jpg") ? stem : stem + ".png";
        pictures.push_back({name, selfContained(readWholeFile(file))});
    } else if (kind == ".glyphs" || kind == ".flags") {
        for (const auto& line : entriesOf(file))
            pictures.push_back(kind == ".glyphs" ? glyph(line) : flag(line));
    }
    return pictures;
}

Picture Sources::glyph(const std::string& line) const {
    std::string name, icon, size, colour;
    if (!(std::istringstream(line) >> name >> icon >> size >> colour))
        throw std::runtime_error("expected a name, an icon, a size and a colour: " + line);
    // An icon is defined in a box of 24 by 24; this view box trims one unit from each side. The
    // size serves as both width and height.
    const auto svg = document("width='" + size + "' height='" + size + "' viewBox='1 1 22 22'",
                              "<use href='icons.svg#" + icon + "' fill='" + colour + "'/>");
    return {name, selfContained(svg)};
}

Picture Sources::flag(const std::string& line) const {
    std::string name, country;
    if (!(std::istringstream(line) >> name >> country))
        throw std::runtime_error("expected a name and a country code: " + line);
    // The flag is embedded as base64, which has neither '.' nor '#', so selfContained() finds no
    // reference inside it. It is stretched to 108 by 81 whatever its own proportions.
    const auto cloth =
        QByteArray::fromStdString(readWholeFile(m_locations.flags / (country + ".svg")));
    const auto content = "<image width='108' height='81' clip-path='url(flag.svg#flag-shape)' "
                         "preserveAspectRatio='none' href='data:image/svg+xml;base64," +
                         cloth.toBase64().toStdString() + "'/><use href='flag.svg#flag-hem'/>";
    return {name, selfContained(document("width='108' height='81'", content))};
}

// The rasteriser follows no reference that leaves a picture's folder, and the cache must notice a
// changed part: so whatever a picture refers to is appended to its own definitions.
std::string Sources::selfContained(const std::string& svg) const {
    // Matches a reference after a quote or a bracket and captures the file's stem and the id.
    // Folders before the stem are dropped, since parts are looked up by name in one folder.
    static const QRegularExpression reference(R"((?<=["'(])[\w./]*?([\w-]+)\.svg#([\w-]+))");
    auto text = QString::fromStdString(svg);
    std::set<std::string> included;
    // Each search starts from the top again because a part just copied in may hold references of
    // its own. This ends, as every round removes one reference and nothing is copied in twice.
    for (auto match = reference.match(text); match.hasMatch(); match = reference.match(text)) {
        const auto part = match.captured(1).toStdString();
        const auto id = match.captured(2).toStdString();
        const bool isIcon = part == "icons";
        text.replace(match.capturedStart(), match.capturedLength(),
                     QString::fromStdString((isIcon ? "#icon-" : "#") + id));
        // Looked up even when the part is already included, so that an unknown id is still
        // reported.
        const auto definition = isIcon ? iconDefinition(id) : partDefining(part, id);
        // A part comes in whole, once for all its ids, but icons come in one at a time. For
        // "flag.svg#flag-shape" and "flag.svg#flag-hem" the file is inserted once.
        if (included.insert(isIcon ? "icon-" + id : part).second) {
            // The last closing tag is the outer document's; parts copied in earlier end with their
            // own before it.
            text.insert(text.lastIndexOf("</svg>"),
                        QString::fromStdString("<defs>" + definition + "</defs>"));
        }
    }
    return text.toStdString();
}

std::string Sources::partDefining(const std::string& part, const std::string& id) const {
    auto svg = readWholeFile(m_locations.parts / (part + ".svg"));
    // The search is for the literal text, so parts must write their ids in double quotes. As the
    // whole file lands inside another document, it cannot begin with an XML declaration.
    if (svg.find("id=\"" + id + '"') == std::string::npos)
        throw std::runtime_error(part + ".svg has no " + id);
    return svg;
}

// The scale is 24 / 512 = .046875. A point at y = 448 lands at 21 - 21 = 0, the top of the box,
// and one at y = -64 at 21 + 3 = 24, the bottom.
std::string Sources::iconDefinition(const std::string& name) const {
    const auto outline = m_iconOutlines.find(name);
    if (outline == m_iconOutlines.end())
        throw std::runtime_error("there is no icon named " + name);
    // From the font's em of 512 units, y upwards from the baseline, to a box of 24 by 24.
    return "<path id='icon-" + name + "' transform='matrix(.046875 0 0 -.046875 0 21)' d='" +
           outline->second + "'/>";
}

} // namespace virelle
