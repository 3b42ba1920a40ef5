#pragma once

#include "core/settings/SettingValues.h"
#include "engine/display/Group.h"

namespace virelle {

class Sprite;
class Text;
class Ui;

/// The three places that the strings can take on the screen, in a row around the origin, each an
/// icon over its label.
class PositionChooser : public Group {
public:
    PositionChooser(const Ui& ui, double width, StringsPosition position);

    /// Another position was tapped.
    Signal<StringsPosition> changed;

    static std::string analyticsLabel(StringsPosition position);

private:
    struct Choice {
        StringsPosition position;
        Sprite& icon;
        Text& label;
    };

    void choose(StringsPosition position);
    void markChosen();

    StringsPosition m_position;
    std::vector<Choice> m_choices;
};

} // namespace virelle
