/*
 * Builds a list of languages on a panel that slides in and out, and turns touches on it into a
 * choice. A touch lights a row, and its end closes the list through toggle(); the choice is
 * announced when that slide is over. While the panel moves, both touches and further toggles are
 * ignored. The highlights are stored in the order of the languages, so one index serves for both.
 */
#include "screens/community/translation/LanguageDropDown.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Line.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/input/TouchEvent.h"
#include "engine/views/ScrollView.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

// In units of deviceScale.
constexpr double rowHeight = 50;
constexpr double edgeGap = 20;
constexpr double nameGap = 20;
// From both edges of the list when the name comes first: to the name on the left and to the flag
// on the right.
constexpr double farInset = 30;
constexpr double separatorInset = 10;

// The flag's height as a share of the row's: 35 of 50 units when it comes first, 40 when the name
// does.
constexpr double flagFirstShare = 0.7;
constexpr double nameFirstShare = 0.8;
constexpr Milliseconds slideTime = 400ms;

constexpr Color highlightColor = Color::grey(0.85);
constexpr Color listColor = Color::grey(0.95);
constexpr Color nameColor = Color::grey(0.2);

} // namespace

LanguageDropDown::LanguageDropDown(const Options& options)
    : Container({.width = options.frame.width, .height = options.frame.height}), m_options(options),
      m_panel(add<Group>()) {
    m_panel.setPosition(options.hiddenAt);
    if (options.hasBorder) {
        auto& border = m_panel.add<Rectangle>({.width = options.list.width,
                                               .height = options.list.height,
                                               .color = listColor,
                                               .stroke = {.width = 1, .color = Color::grey(0.5)}});
        // The border claims taps and touches without acting on them, so that they stop at the
        // panel.
        border.isHitTestable = true;
        border.tap.connect(*this, [](const TapEvent&) { return true; });
        border.touch.connect(*this, [](const TouchEvent&) { return true; });
    }
    // Half the size to the left and above puts the list's centre on the panel's origin, so the
    // panel's positions are those of the list's centre.
    m_scrollView = m_panel.add<ScrollView>({.left = -options.list.width / 2,
                                            .top = -options.list.height / 2,
                                            .width = options.list.width,
                                            .height = options.list.height,
                                            .backgroundColor = listColor});
    m_scrollView->touched.connect(*this, [this](const TouchEvent& event) { onListTouch(event); });
    for (std::size_t index = 0; index < options.languages.size(); ++index)
        addRow(index);
}

void LanguageDropDown::addRow(std::size_t index) {
    const UiLanguage& language = m_options.languages[index];
    const double width = m_options.list.width;
    const double height = rowHeight * deviceScale;
    auto& row = m_scrollView->content().add<Group>();
    // A row is placed by its centre: with a height of 50, the row at index 2 gets y = 125 and
    // covers 100 to 150.
    row.setPosition({width / 2, (static_cast<double>(index) + 0.5) * height});
    auto& highlight =
        row.add<Rectangle>({.width = width, .height = height, .color = highlightColor});
    // Added before the flag and the name, so that it lies behind them once it is lit.
    highlight.isVisible = false;
    m_highlights.push_back(highlight);

    const bool isFlagFirst = m_options.layout == RowLayout::FlagFirst;
    auto& flag =
        row.add<Sprite>({.image = language.flag,
                         .height = (isFlagFirst ? flagFirstShare : nameFirstShare) * height,
                         .anchorX = isFlagFirst ? 0.0 : 1.0});
    // The anchor makes x the flag's outer edge: its left one when the flag comes first, its right
    // one otherwise.
    flag.x = isFlagFirst ? -width / 2 + edgeGap * deviceScale : width / 2 - farInset * deviceScale;
    // The flag's width depends on its image, so the name's room is measured from its bounds, after
    // x is set. With the name first, a list 400 wide, a scale of 1 and a flag 60 wide, the flag
    // spans 110 to 170 and the name may run from -170 to 90.
    const double nameLeft = isFlagFirst ? flag.boundsInParent().right + nameGap * deviceScale
                                        : -width / 2 + farInset * deviceScale;
    const double nameRight = isFlagFirst ? width / 2 - separatorInset * deviceScale
                                         : flag.boundsInParent().left - nameGap * deviceScale;
    // The width is held to at least 1, in case a wide flag leaves no room in a narrow list.
    row.add<Text>({.text = language.name,
                   .fontSize = m_options.fontSize * deviceScale,
                   .color = nameColor,
                   .x = nameLeft,
                   .anchorX = 0,
                   .maxWidth = std::max(nameRight - nameLeft, 1.0)});
    const double lineInset = separatorInset * deviceScale;
    row.add<Line>(
        {.points = {{-width / 2 + lineInset, height / 2}, {width / 2 - lineInset, height / 2}},
         .stroke = {.width = 1, .color = Color::grey(0.85)}});
}

// A call during a slide is dropped, and its onDone never runs.
void LanguageDropDown::toggle(Action onDone) {
    if (m_isMoving)
        return;
    m_isMoving = true;
    const bool opens = !m_isShown;
    // Tells listeners the direction before the panel moves. The moving flag is already set, so a
    // listener cannot start a second slide.
    sliding.emit(opens);
    const Point target = opens ? Point{} : m_options.hiddenAt;
    m_slide = transitions().to(m_panel, {.x = target.x,
                                         .y = target.y,
                                         .time = slideTime,
                                         .easing = opens ? Easing::OutQuart : Easing::InQuart,
                                         .onComplete = [this, opens, onDone = std::move(onDone)] {
                                             // Both flags are settled before onDone runs, so it
                                             // sees the final state and may toggle again.
                                             m_isShown = opens;
                                             m_isMoving = false;
                                             if (onDone)
                                                 onDone();
                                         }});
}

std::optional<std::size_t> LanguageDropDown::getIndexSelected(Point point) const {
    for (std::size_t index = 0; index < m_highlights.size(); ++index) {
        // Asks each row where it is now instead of working it out from the index, so scrolling
        // needs no correction.
        const Bounds box = m_highlights[index]->contentBounds();
        // The edges are excluded: a point exactly between two rows belongs to neither.
        if (point.x > box.left && point.x < box.right && point.y > box.top && point.y < box.bottom)
            return index;
    }
    return std::nullopt;
}

void LanguageDropDown::onListTouch(const TouchEvent& event) {
    if (m_isMoving)
        return;
    switch (event.phase) {
    case TouchPhase::Began:
        m_touchStartY = event.y;
        if (const auto index = getIndexSelected(event.position()))
            highlight(index);
        return;
    case TouchPhase::Moved:
        // Moving gives up the choice, so that scrolling does not pick a language. Without a
        // tolerance the first move does so; with one of 10, a vertical distance of 10 keeps the
        // row and 11 drops it.
        if (m_highlighted && (!m_options.moveTolerance ||
                              std::abs(event.y - m_touchStartY) > *m_options.moveTolerance))
            highlight(std::nullopt);
        return;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        // Taking the index out clears it, so one touch cannot choose twice.
        if (const auto index = std::exchange(m_highlighted, std::nullopt)) {
            // The row stays lit until another is touched.
            m_lit = *index;
            // The index is captured by value, since the member is already empty when the slide
            // ends.
            toggle([this, index = *index] { chosen.emit(index); });
        }
        return;
    }
}

// Two indices are kept: m_highlighted is the row that the touch would choose, m_lit the one that
// is drawn lit. They part when a touch ends, as only the first is cleared then.
void LanguageDropDown::highlight(std::optional<std::size_t> index) {
    // The old row goes dark first, so touching the row that is still lit leaves it lit.
    if (m_lit)
        m_highlights[*m_lit]->isVisible = false;
    m_highlighted = m_lit = index;
    if (index)
        m_highlights[*index]->isVisible = true;
}

} // namespace virelle
