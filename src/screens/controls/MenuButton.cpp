/*
 * Places a round button and its tab at a screen edge chosen by hand and Edge, and works out where
 * a neighbouring control fits. Call place first, because neighbourPlace starts from the button's
 * current position and should get the same hand and edge.
 */
#include "screens/controls/MenuButton.h"

#include "core/Device.h"
#include "core/settings/SettingValues.h"
#include "ui/button/ActionZoomButton.h"

namespace virelle {

namespace {

// In dp.
constexpr double buttonSize = 45;
constexpr double tabSize = 62;
constexpr double tabOffset = 24;
constexpr double edgeMargin = 6;
constexpr double neighbourGap = 10;
constexpr double neighbourInset = 8;

} // namespace

MenuButton::MenuButton()
    : m_tab(add<Sprite>(
          {.image = "background_button_menu.png", .width = tabSize * dp, .anchorX = 1})),
      m_button(add<ActionZoomButton>(
          {.normal = Sprite::Options{.image = "ic_setting.png", .height = buttonSize * dp}})) {
    m_button.performAction.connect(*this, [this] { performAction.emit(); });
}

void MenuButton::place(Hand hand, Edge edge) {
    const Bounds screen = screenBounds();
    const Point centre = screen.center();
    const double side = hand == Hand::Left ? -1 : 1;
    const double half = buttonSize / 2 * dp;
    const double alongEdge = half + 20 * deviceScale;
    const double offEdge = half + edgeMargin * dp;

    // The width is set anew on each call, before xScale is multiplied by the side below. The tab
    // is anchored at its right end, so the left side needs it mirrored.
    m_tab.scaleToWidth(tabSize * dp);
    if (edge == Edge::Side) {
        m_button.setPosition(
            {centre.x + side * (screen.width() / 2 - offEdge), screen.top + alongEdge});
        m_tab.setPosition({centre.x + side * screen.width() / 2, m_button.y + tabOffset * dp});
        m_tab.xScale *= side;
        m_tab.rotation = 0;
        return;
    }
    const double down = edge == Edge::Bottom ? 1 : -1;
    m_button.setPosition({centre.x + side * (screen.width() / 2 - alongEdge),
                          centre.y + down * (screen.height() / 2 - offEdge)});
    m_tab.setPosition({m_button.x - side * tabOffset * dp, centre.y + down * screen.height() / 2});
    // Top and bottom use opposite quarter turns of the tab in place of mirroring.
    m_tab.rotation = down * 90;
}

// With a button of 45 dp, inside is 22.5 - 8 = 14.5 and outside is 22.5 + 10 = 32.5. For
// Edge::Side the neighbour's top lies 32.5 below the button's centre; for the other edges its near
// side lies 32.5 towards the middle of the screen.
Edges MenuButton::neighbourPlace(Hand hand, Edge edge) const {
    const double half = buttonSize / 2 * dp;
    const double inside = half - neighbourInset * dp;
    const double outside = half + neighbourGap * dp;
    const Point at = m_button.position();

    Edges edges;
    // Negative for top and bottom, which moves the edge past the button instead of back over it.
    const double reach = edge == Edge::Side ? inside : -outside;
    if (hand == Hand::Left)
        edges.left = at.x - reach;
    else
        edges.right = at.x + reach;
    if (edge == Edge::Bottom)
        edges.bottom = at.y + inside;
    else
        edges.top = edge == Edge::Top ? at.y - inside : at.y + outside;
    return edges;
}

} // namespace virelle
