/*
 * Puts off the making of a display object until its parent is known. The constructors store a
 * function in m_make, and addTo() runs it on the parent. A Visual built from options makes a new
 * object at each call, while one built from an existing object moves that same object.
 */
#include "ui/widget/Visual.h"

namespace virelle {

// A literal needs this constructor: going through std::string would take two user-defined
// conversions, and implicit initialisation allows one.
Visual::Visual(const char* frameName) : Visual(std::string(frameName)) {}
Visual::Visual(const std::string& frameName) : Visual(Sprite::Options{.name = frameName}) {}
Visual::Visual(const Sprite::Options& sprite) : Visual(of<Sprite>(sprite)) {}
Visual::Visual(const Rectangle::Options& rectangle) : Visual(of<Rectangle>(rectangle)) {}
Visual::Visual(const Text::Options& text) : Visual(of<Text>(text)) {}

Visual::Visual(DisplayObject& existing)
    : m_make([object = Handle(existing)](Group& parent) -> DisplayObject& {
          parent.insert(*object);
          return *object;
      }) {}

DisplayObject& Visual::addTo(Group& parent) const {
    if (!m_make)
        throw std::invalid_argument("a widget was not given a display object that it needs");
    return m_make(parent);
}

DisplayObject& Visual::centreOn(Group& parent) const {
    auto& object = addTo(parent);
    object.setPosition({});
    return object;
}

} // namespace virelle
