#pragma once

#include "engine/display/Group.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

/// Says what a widget is to show in one of its places: a button's face or label, a dialog's body.
///
///     .normal = "btn_play.png"
///     .label = Sprite::Options{.name = "ic_share.png", .height = 20 * dp}
///     .normal = Rectangle::Options{.width = 90 * dp, .height = 36 * dp}
///     .normal = Visual::of<PopupBg>({.width = 90 * dp, .height = 36 * dp})
///     .label = someGroup // built anywhere; the widget takes it from its present parent
class Visual {
public:
    /// Nothing.
    Visual() = default;
    Visual(const char* frameName);
    Visual(const std::string& frameName);
    Visual(const Sprite::Options& sprite);
    Visual(const Rectangle::Options& rectangle);
    Visual(const Text::Options& text);
    Visual(DisplayObject& existing);

    template <typename T>
    static Visual of(const typename T::Options& options) {
        Visual visual;
        visual.m_make = [options](Group& parent) -> DisplayObject& {
            return parent.adopt(std::make_unique<T>(options));
        };
        return visual;
    }

    explicit operator bool() const { return m_make != nullptr; }
    /// Makes the object on top of the group's children. Throws when there is nothing to make.
    DisplayObject& addTo(Group& parent) const;
    /// The same, standing at the group's origin.
    DisplayObject& centreOn(Group& parent) const;

private:
    std::function<DisplayObject&(Group&)> m_make;
};

} // namespace virelle
