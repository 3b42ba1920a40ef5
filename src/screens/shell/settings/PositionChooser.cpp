/*
 * Builds three tappable icons with labels from one constant table and keeps references to them, so
 * that a change of choice only recolours what is there. A tap goes through choose(), which ignores
 * the current position, and otherwise recolours before it emits the signal. The starting position
 * is marked without a signal.
 */
#include "screens/shell/settings/PositionChooser.h"

#include "core/Device.h"
#include "engine/display/Text.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/sprite/Sprite.h"

#include <array>

namespace virelle {

namespace {

struct Look {
    StringsPosition position;
    StringKey label;
    const char* icon;
    const char* analyticsLabel;
};

/// In the order of the enumeration.
constexpr std::array looks{
    Look{StringsPosition::Bottom, StringKey::POSITION_BOTTOM, "setting_string_bottom.png",
         "Bottom"},
    Look{StringsPosition::Center, StringKey::POSITION_CENTER, "setting_string_center.png",
         "Center"},
    Look{StringsPosition::Top, StringKey::POSITION_TOP, "setting_string_bottom.png", "Top"},
};

constexpr double iconWidth = 70;
constexpr double labelY = 34;

} // namespace

PositionChooser::PositionChooser(const Ui& ui, double width, StringsPosition position)
    : m_position(position) {
    // The distance between centres. For a width of 240 it is (240 - 70) / 2 = 85, so the centres
    // are at -85, 0 and 85, and the outer icons reach exactly to -120 and 120.
    const double pitch = (width - iconWidth * mdp) / 2;
    double left = -pitch;
    for (const Look& look : looks) {
        auto& choice = add<Group>();
        choice.x = std::exchange(left, left + pitch);
        auto& icon = choice.add<Sprite>({.name = look.icon, .width = iconWidth * mdp});
        // Top shares its picture with Bottom and shows it upside down.
        if (look.position == StringsPosition::Top)
            icon.rotation = 180;
        auto& label = choice.add<Text>({.text = ui.getString(look.label),
                                        .fontSize = 13 * mdp,
                                        .y = labelY * mdp,
                                        .maxWidth = 0.95 * pitch});
        // Holding the entry by reference is possible because the table is static and outlives
        // every chooser.
        choice.tap.connect(choice, [this, &look](const TapEvent&) {
            choose(look.position);
            return false;
        });
        m_choices.push_back({look.position, icon, label});
    }
    markChosen();
}

// Uses the enumeration's value as an index, so it depends on the order of the table. A value
// beyond the table makes at() throw.
std::string PositionChooser::analyticsLabel(StringsPosition position) {
    return looks.at(static_cast<std::size_t>(position)).analyticsLabel;
}

void PositionChooser::choose(StringsPosition position) {
    // The exchange stores the new position and returns the old one; when they are equal there is
    // nothing to recolour or signal.
    if (std::exchange(m_position, position) == position)
        return;
    markChosen();
    changed.emit(position);
}

void PositionChooser::markChosen() {
    for (const Choice& choice : m_choices) {
        const Color color =
            choice.position == m_position ? palette::blue : palette::body.withAlpha(0.75);
        choice.icon.tint = color;
        choice.label.color = color;
    }
}

} // namespace virelle
