#pragma once

#include <map>
#include <string>

namespace virelle {

class Button;
class Group;
class JsonView;

/// Which fields of a layout object make a button of one type, and how each is read.
class WidgetDefinition {
public:
    WidgetDefinition(std::string widgetType, JsonView file);

    /// Throws when no class has the type's name, or a field names an unknown frame.
    Button& build(Group& parent, const std::map<std::string, std::string>& fields) const;

private:
    std::string m_widgetType;
    /// From a property's name to "DisplayObject", "number" or "string".
    std::map<std::string, std::string> m_propertyTypes;
};

} // namespace virelle
