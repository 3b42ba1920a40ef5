/*
 * Picks one resolution profile for the screen, then turns layout files made for it into display
 * objects. addSupportedResolutions has to come first, as the profile's name decides which layout
 * is kept and its size may replace the screen's when objects are placed. A widget's definition has
 * to be loaded before loadGUI meets an object of that type. A layout is read once, kept under the
 * request's name and built anew at each loadGUI.
 */
#include "ui/layout/QuorinUI.h"

#include "core/Device.h"
#include "engine/system/Log.h"
#include "ui/button/Button.h"
#include "ui/layout/LayoutGroup.h"
#include "ui/sprite/ResourceJson.h"
#include "ui/sprite/TextureManager.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace virelle {

namespace {

/// A screen less than this many pixels off a profile's height counts as that profile.
constexpr double exactMatchDistance = 18;

} // namespace

QuorinUI::QuorinUI(const Log& log) : m_log(log), m_deviceResolution(screenBounds().size()) {}

// Compares heights only, after readProfile has turned each profile to the screen's orientation. An
// empty list throws, from `at(0)`.
void QuorinUI::addSupportedResolutions(const std::vector<std::string>& profileNames) {
    const auto distance = [this](const ResolutionProfile& profile) {
        return std::abs(m_deviceResolution.height - profile.size.height);
    };
    m_currentProfile = readProfile(profileNames.at(0));
    for (std::size_t index = 1; index < profileNames.size(); ++index) {
        const auto profile = readProfile(profileNames[index]);
        if (distance(profile) < distance(m_currentProfile))
            m_currentProfile = profile;
    }
    // With a screen 1920 high, a profile of 1910 is 10 off and counts as exact: objects are then
    // placed by the profile's size, not the screen's. One of 1902 is 18 off and gets the smart
    // layout.
    m_currentProfile.smartLayout = distance(m_currentProfile) >= exactMatchDistance;
    if (!m_currentProfile.smartLayout)
        m_deviceResolution = m_currentProfile.size;
    m_log.debug("QuorinUI: Using resolution profile: " + m_currentProfile.name +
                (m_currentProfile.smartLayout ? " (smart layout)" : " (exact match)"));
}

void QuorinUI::loadWidgetDefinitions(const std::vector<std::string>& widgetTypes) {
    for (const auto& type : widgetTypes) {
        // A type without a file is skipped here; addObject throws when a layout uses it.
        if (const auto file = findResourceJson("ZelUtils/" + type + ".widgetdef"))
            m_definitions.insert_or_assign(type, WidgetDefinition(type, file));
    }
}

void QuorinUI::preloadGUI(const Request& request) {
    // The name alone decides, so a second request under it keeps the first layout even if its
    // files or useOriginalSize differ.
    if (m_layouts.contains(request.name))
        return;
    const bool isScaled = m_currentProfile.smartLayout && !request.useOriginalSize;
    for (const auto& name : request.layouts) {
        const Json file = readResourceJson("QuorinGUI/" + name + ".gui");
        Layout layout = Layout::read(file, isScaled ? device().resourceScale : 1);
        if (layout.resolution == m_currentProfile.name) {
            m_layouts[request.name] = std::move(layout);
            return;
        }
    }
    m_log.debug("QuorinUI: No layout of " + request.name + " matches the profile");
}

LayoutGroup& QuorinUI::loadGUI(Group& parent, TextureManager& textures, const Request& request) {
    preloadGUI(request);
    if (!m_layouts.contains(request.name))
        throw std::runtime_error("Cannot load " + request.name);
    const Layout& layout = m_layouts.at(request.name);
    for (const auto& atlas : layout.atlases)
        textures.loadAtlas(atlas, {.withProfileSuffix = false});
    // Built outside the parent and adopted at the end, so an object that throws leaves no
    // half-built group in the parent.
    auto group = std::make_unique<LayoutGroup>();
    for (const auto& object : layout.objects)
        build(*group, object);
    return parent.adopt(std::move(group));
}

Widget& QuorinUI::createScreenCoordinateGroup(Group& parent) {
    // Content is sized in device pixels and starts at the screen's corner already.
    return parent.add<Widget>();
}

QuorinUI::Orientation QuorinUI::getOrientation(Size size) {
    return size.height < size.width ? Orientation::Landscape : Orientation::Portrait;
}

ResolutionProfile QuorinUI::readProfile(const std::string& name) const {
    const Json json = readResourceJson("QuorinGUI/" + name + ".resolution");
    const JsonView file(json);
    Size size{file["width"].number().value_or(0), file["height"].number().value_or(0)};
    // A file with 1080 by 1920 becomes 1920 by 1080 on a landscape screen. A square counts as
    // portrait and stays the same either way.
    if (getOrientation(size) != getOrientation(m_deviceResolution))
        size = changeOrientation(size);
    return {.name = name, .type = file["type"].text().value_or(""), .size = size};
}

void QuorinUI::build(LayoutGroup& group, const LayoutObject& object) const {
    // At a width of 1000, an object aligned to the right with an X of -120 has its left edge at
    // 880.
    const Point corner = object.offset + Point{object.alignment.x * m_deviceResolution.width,
                                               object.alignment.y * m_deviceResolution.height};
    const Bounds box{corner.x, corner.y, corner.x + object.size.width,
                     corner.y + object.size.height};
    if (object.type == "PointPlaceholder") {
        group.pointPlaceholders[object.name] = box.center();
    } else if (object.type == "RectanglePlaceholder") {
        group.rectanglePlaceholders[object.name] = box;
    } else {
        auto& built = addObject(group, object);
        built.setAnchor(object.anchor.x, object.anchor.y);
        built.scaleToSize(object.size);
        built.scale(object.revertX ? -1 : 1, object.revertY ? -1 : 1);
        putInPlaceholder(built, corner);
        built.rotation = object.rotation;
        // A second object of the same name takes over the entry, though the first stays in the
        // group.
        group.objects[object.name] = built;
    }
}

DisplayObject& QuorinUI::addObject(Group& group, const LayoutObject& object) const {
    // A sprite needs no definition but must have a `source` field: `at` throws without it.
    if (object.type == "Sprite")
        return group.add<Sprite>(object.fields.at("source"));
    if (!m_definitions.contains(object.type))
        throw std::runtime_error("No widget definition for " + object.type);
    return m_definitions.at(object.type).build(group, object.fields);
}

} // namespace virelle
