/*
 * Builds buttons from the text fields of layout objects. The constructor keeps the type that the
 * definition file declares for each property. build pairs these types with one object's fields,
 * and lookups go through Properties::read, which lets a field through only when it is declared
 * with the type asked for. The widget type's name picks the button class and with it the
 * properties that are looked up.
 */
#include "ui/layout/WidgetDefinition.h"

#include "engine/io/Json.h"
#include "engine/io/Text.h"
#include "ui/button/ActionButton.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/button/ExpandableButton.h"
#include "ui/button/ToggleButton.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

/// A layout object's fields, as far as the definition declares them with the type asked for.
struct Properties {
    // These are references, so a Properties must not outlive the definition and the fields it was
    // made from.
    const std::map<std::string, std::string>& types;
    const std::map<std::string, std::string>& fields;

    // Gives an empty string when the property isn't declared, is declared with another type or
    // isn't among the fields. A `fontSize` declared as "number" with the text "24" is thus found
    // by number() but comes back empty from text().
    std::string read(const std::string& name, std::string_view type) const {
        const bool isGiven =
            types.contains(name) && types.at(name) == type && fields.contains(name);
        return isGiven ? fields.at(name) : "";
    }
    std::string text(const std::string& name) const { return read(name, "string"); }
    std::optional<double> number(const std::string& name) const {
        return parseNumber(read(name, "number"));
    }
    Visual visual(const std::string& name) const {
        const std::string frame = read(name, "DisplayObject");
        // Without a frame the Visual stays empty, so a definition or an object can leave a picture
        // out.
        return frame.empty() ? Visual() : Sprite::Options{.name = frame, .scale = 1};
    }
};

template <typename Type>
Button& addActionButton(Group& parent, const Properties& properties) {
    typename Type::Options options{.normal = properties.visual("normal"),
                                   .active = properties.visual("active"),
                                   .disabled = properties.visual("disabled"),
                                   .text = properties.text("text"),
                                   .label = properties.visual("label")};
    // Falls back to the size the options start with, so the button class keeps its own default.
    options.fontSize = properties.number("fontSize").value_or(options.fontSize);
    return parent.add<Type>(options);
}

Button& addButton(Group& parent, const std::string& type, const Properties& properties) {
    if (type == "ActionButton")
        return addActionButton<ActionButton>(parent, properties);
    if (type == "ActionZoomButton")
        return addActionButton<ActionZoomButton>(parent, properties);
    if (type == "ToggleButton") {
        return parent.add<ToggleButton>({.inactive = properties.visual("inactive"),
                                         .active = properties.visual("active"),
                                         .disabled = properties.visual("disabled"),
                                         .text = properties.text("text"),
                                         .fontSize = properties.number("fontSize"),
                                         .label = properties.visual("label")});
    }
    if (type == "ExpandableButton") {
        return parent.add<ExpandableButton>({.zoomInNormal = properties.visual("zoomInNormal"),
                                             .zoomInActive = properties.visual("zoomInActive"),
                                             .zoomOutNormal = properties.visual("zoomOutNormal"),
                                             .zoomOutActive = properties.visual("zoomOutActive")});
    }
    // Reached before anything is added to the parent.
    throw std::invalid_argument("Unknown widget type " + type);
}

} // namespace

WidgetDefinition::WidgetDefinition(std::string widgetType, JsonView file)
    : m_widgetType(std::move(widgetType)) {
    // A property without a type is kept under an empty one, which none of the readers asks for, so
    // its field is never used.
    for (const auto& [name, property] : file["properties"].members())
        m_propertyTypes[name] = property["type"].text().value_or("");
}

Button& WidgetDefinition::build(Group& parent,
                                const std::map<std::string, std::string>& fields) const {
    const Properties properties{m_propertyTypes, fields};
    Button& button = addButton(parent, m_widgetType, properties);
    if (const auto delay = properties.number("touchDelay"))
        button.touchDelay = Milliseconds(*delay);
    // Set in any case: without the property the button's sound becomes empty, whereas touchDelay
    // above keeps its value.
    button.soundFx = properties.text("soundFx");
    return button;
}

} // namespace virelle
