/*
 * Builds the songbook button with its caption and puts both in a corner of the screen, keeping a
 * wide caption from running over the side.
 */
#include "screens/controls/SongbookButton.h"

#include "core/Device.h"
#include "core/settings/SettingValues.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/layout/Align.h"

#include <algorithm>

namespace virelle {

namespace {

// In dp.
constexpr double buttonSize = 56;
constexpr double widestLabel = 110;

} // namespace

// The label is a child of the button, so m_button has to be initialised first.
SongbookButton::SongbookButton(Ui& ui)
    : m_button(add<ActionZoomButton>({.sprite = "btn_songbook.png", .height = buttonSize * dp})),
      m_label(m_button.add<Text>({.text = ui.getString(StringKey::BUTTON_SONGBOOK),
                                  .font = Font::SystemBold,
                                  .fontSize = 14 * dp,
                                  .y = (buttonSize / 2 + 3) * dp,
                                  .maxWidth = widestLabel * dp,
                                  .emboss = Text::Emboss{.highlight = Color::transparent()}})) {}

void SongbookButton::place(Hand side, Edge edge) {
    const Bounds screen = screenBounds();
    const double half = buttonSize / 2 * dp;
    const double inset = half + 20 * deviceScale;
    x = side == Hand::Left ? screen.left + inset : screen.right - inset;
    // At the bottom it is the caption's lower edge, not the disc's, that stays 3 dp clear of the
    // screen.
    y = edge == Edge::Top ? screen.top + half + 8 * dp
                          : screen.bottom - m_label.boundsInParent().bottom - 3 * dp;

    const double labelReach = m_label.width() / 2 + 5 * deviceScale;
    // The clamp works in screen terms, and subtracting x turns the result into an offset from the
    // button. With the left edge at 0, x at 48 and a reach of 60, the label moves 12 to the right.
    m_label.x = std::clamp(x, screen.left + labelReach, screen.right - labelReach) - x;
}

} // namespace virelle
