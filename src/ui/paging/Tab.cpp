/*
 * Builds a tab from its label and object, whose sizes add up to the tab's width, and lays a shade
 * over the result that darkens while pressed. The width has to be final before the shade is made,
 * since the shade copies it.
 */
#include "ui/paging/Tab.h"

#include "core/Device.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

constexpr double labelMargins = 40;
constexpr double objectGap = 7;
constexpr Color pressedShade = Color::black(0.08);

} // namespace

// An override that is still empty makes value() throw.
Tab::Tab(const TabButton& button, std::optional<double> fixedWidth, double height)
    : m_colors(button.labelColor.value()), m_size{labelMargins * dp, height} {
    if (!button.label.empty()) {
        m_label = add<Text>({.text = button.label,
                             .font = button.font.value(),
                             .fontSize = button.fontSize.value(),
                             .color = m_colors.normal,
                             .x = button.labelXOffset,
                             .y = button.labelYOffset,
                             .width = 0.95 * fixedWidth.value_or(0),
                             .align = TextAlign::Center});
        // A fixed width replaces both the label's width and the margins. An object still comes on
        // top: 100 fixed and an object of 20 make 120.
        m_size.width = fixedWidth.value_or(m_label->width() + labelMargins * dp);
    }
    if (button.object) {
        DisplayObject& object = button.object.centreOn(*this);
        m_size.width += object.boundsInParent().width();
        if (m_label)
            alignRelatively(*m_label, object, objectGap * dp);
    }

    auto& shade =
        add<Rectangle>({.width = m_size.width, .height = height, .color = Color::transparent()});
    // Any phase after the beginning clears the shade, even a move. Answering false leaves the
    // touch to the tab's own tap handling.
    shade.touch.connect(shade, [&shade](const TouchEvent& event) {
        shade.color = event.phase == TouchPhase::Began ? pressedShade : Color::transparent();
        return false;
    });
}

void Tab::setIsSelected(bool isSelected) {
    if (m_label)
        m_label->color = isSelected ? m_colors.selected : m_colors.normal;
}

} // namespace virelle
