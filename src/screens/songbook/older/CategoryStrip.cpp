/*
 * Builds a sideways-scrolling row of tappable category cells and slides the whole strip in and out
 * below the list. A tap only emits the cell's index; the owner answers by calling highlight, which
 * repaints the cells. Drags come in through followDrag, which moves y between the resting place
 * and hiddenY, and settle finishes the move on release. The resting place must be set before the
 * first drag, as both ends are measured from it.
 */
#include "screens/songbook/older/CategoryStrip.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/views/ScrollView.h"
#include "screens/songbook/older/OlderSongbookSizes.h"

#include <algorithm>

namespace virelle {

namespace {

namespace sizes = olderSongbook;

constexpr Color stripColor = Color::hex(0xfffdf8);

Color colorOf(std::size_t category) {
    // With eight colours, category 10 is held to index 7.
    return sizes::categoryColors[std::min(category, sizes::categoryColors.size() - 1)];
}

} // namespace

CategoryStrip::CategoryStrip(const std::vector<std::string>& names, double width) {
    const double height = sizes::stripHeight * dp;
    // Centred 3 dp above the origin and 6 dp high, so the shadow ends where the cells begin.
    add<Rectangle>(
        {.x = width / 2,
         .y = -sizes::stripShadow / 2 * dp,
         .width = width,
         .height = sizes::stripShadow * dp,
         .gradient = Gradient{Color::black(0), Color::black(0.25), Gradient::Direction::Down}});
    auto& cells = add<ScrollView>({.width = width,
                                   .height = height,
                                   .direction = ScrollDirection::Horizontal,
                                   .backgroundColor = stripColor,
                                   .isBounceEnabled = false});
    // At a width of 530 each cell is 100 wide, and the sixth shows only its first 30.
    const double cellWidth = width / sizes::cellsPerWidth;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const double centre = (static_cast<double>(i) + 0.5) * cellWidth;
        auto& fill = cells.content().add<Rectangle>({.x = centre,
                                                     .y = height / 2,
                                                     .width = cellWidth,
                                                     .height = height,
                                                     .color = Color::white(0)});
        // The fill stays fully transparent until its cell is chosen, yet it is what takes the
        // taps.
        fill.isHitTestable = true;
        fill.tap.connect(*this, [this, i](const TapEvent&) {
            chosen.emit(i);
            return true;
        });
        auto& name = cells.content().add<Text>({.text = names[i],
                                                .font = Font::SystemBold,
                                                .fontSize = 14 * dp,
                                                .color = colorOf(i),
                                                .x = centre,
                                                .y = height / 2,
                                                .maxWidth = cellWidth - 8 * dp});
        m_cells.push_back({fill, name, colorOf(i)});
    }
}

void CategoryStrip::highlight(std::optional<std::size_t> category) {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        // An empty optional equals no index, so highlighting none repaints each cell as not
        // chosen.
        const bool isChosen = category == i;
        m_cells[i].fill.color = isChosen ? m_cells[i].color : Color::white(0);
        m_cells[i].name.color = isChosen ? Color::white() : m_cells[i].color;
    }
}

double CategoryStrip::stripHeight() const {
    return sizes::stripHeight * dp;
}

void CategoryStrip::followDrag(const TouchEvent& event, bool mayMove) {
    if (event.phase == TouchPhase::Began) {
        m_lastDragY = event.y;
    } else if (event.phase == TouchPhase::Moved && mayMove) {
        // The exchange hands back the previous y while storing the new one. A finger going from
        // 300 to 290 gives -10, which moves the strip 10 further down.
        const double delta = event.y - std::exchange(m_lastDragY, event.y);
        // An event without vertical movement keeps the last direction for settle.
        if (delta != 0)
            m_wentDown = delta > 0;
        y = std::clamp(y - delta, m_restY, hiddenY());
    } else if (event.isRelease()) {
        settle();
    }
}

double CategoryStrip::hiddenY() const {
    // Includes the shadow, which would otherwise still show at the screen's edge.
    return m_restY + stripHeight() + sizes::stripShadow * dp;
}

void CategoryStrip::settle() {
    constexpr Milliseconds settleTime = 300ms;
    if (y == m_restY || y == hiddenY())
        return;
    // A finger last moving down brings the strip back; otherwise it leaves.
    transitions().to(
        *this,
        {.y = m_wentDown ? m_restY : hiddenY(), .time = settleTime, .easing = Easing::OutQuad});
}

} // namespace virelle
