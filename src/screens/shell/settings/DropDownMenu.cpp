/*
 * Shows a scrolling list through a window that is one row high when closed and grows when opened,
 * so the field is simply the focused row of the list. show() and hide() run the fold and a scroll
 * side by side, and setState() decides who gets touches meanwhile. Rows count from the top of the
 * list, while callers deal in label places; rowOf() converts between them.
 */
#include "screens/shell/settings/DropDownMenu.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/views/TableView.h"
#include "ui/frame/PopupBg.h"
#include "ui/sprite/Sprite.h"
#include "ui/widget/Widget.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

constexpr Milliseconds foldTime = 200ms;
// Must not be shorter than foldTime: the end of this scroll marks the menu as closed, and an
// earlier end would let show() start while the fold still runs.
constexpr Milliseconds closingScrollTime = 400ms;
constexpr double listShare = 0.98;
constexpr Color highlight = Color::rgb(213, 213, 213);
/// The frame's picture has three pixels for each unit of a field 36 high.
constexpr double fieldHeightInPicture = 108;

} // namespace

// rowOf() reads m_options, so that member has to be declared before m_focusRow. The labels must
// not be empty, and the chosen place must lie among them.
DropDownMenu::DropDownMenu(const Options& options)
    : m_options(options),
      m_frame(add<PopupBg>(
          {.width = options.width,
           .height = options.height,
           .image = "list_drop_bkg.png",
           .baseScale = options.height / (fieldHeightInPicture * device().resourceScale)})),
      m_window(add<Container>({.width = options.width, .height = options.height})),
      m_arrow(add<Sprite>({.name = "settings_icon_drop.png",
                           .height = 0.7 * options.height,
                           .color = Color::grey(0.5),
                           .x = (options.width - options.height) / 2})),
      m_cover(add<Rectangle>({.width = options.width, .height = options.height})),
      m_focusRow(rowOf(options.chosen)), m_rowAtOpening(m_focusRow) {
    blockTouchesAndTaps(m_frame);
    addInputBlocker(m_cover);
    m_cover.tap.connect(*this, [this](const TapEvent&) {
        show();
        return true;
    });
    // Unseen, but still meant to take touches: setState() switches those through isHitTestable.
    m_cover.isVisible = false;
    // The list comes first, because reAlign() and setState() both use m_tableView.
    addList();
    reAlign(0);
    setState(false, false);
}

void DropDownMenu::show() {
    if (m_isMoving || m_isOpened)
        return;
    m_rowAtOpening = m_focusRow;
    setState(true, true);
    m_tableView->scrollTo(m_yStartShow, {.time = foldTime});
    animate(1, Easing::OutQuad, [this] { setState(true, false); });
}

void DropDownMenu::hide() {
    if (m_isMoving || !m_isOpened)
        return;
    setState(false, true);
    animate(0, Easing::InOutQuad, {});
    const auto onClosed = [this] {
        setState(false, false);
        // The state is settled before the signal, so a listener may call show() at once. Choosing
        // the row it opened on emits nothing.
        if (m_focusRow != m_rowAtOpening)
            changed.emit(rowOf(m_focusRow));
    };
    m_tableView->scrollTo(
        closedPosition(),
        {.time = closingScrollTime, .ignoreLimits = true, .onComplete = onClosed});
}

void DropDownMenu::showHideMenu() {
    if (m_isOpened)
        hide();
    else
        show();
}

std::size_t DropDownMenu::rowOf(std::size_t index) const {
    // Opening upward puts the first label in the bottom row, next to the field. With five labels
    // place 0 is row 4 and row 4 is place 0, so one formula serves both ways.
    return opensUp() ? m_options.labels.size() - 1 - index : index;
}

double DropDownMenu::listHeight() const {
    // maxHeight must be set by the caller, since its default of 0 would leave the list without
    // height.
    return std::min(m_options.labels.size() * m_options.height, m_options.maxHeight);
}

double DropDownMenu::closedPosition() const {
    const double fieldTop = opensUp() ? listHeight() - m_options.height : 0;
    // Ten rows of 30 in a list 120 high, opening down with row 9 focused, give -270. Ordinary
    // scrolling would end at -180, which is why the callers pass ignoreLimits.
    return fieldTop - m_focusRow * m_options.height;
}

void DropDownMenu::addList() {
    m_tableView =
        m_window.add<TableView>({.width = listShare * m_options.width,
                                 .height = listHeight(),
                                 .onRowRender = [this](TableRow& row) { drawRow(row); },
                                 .onRowSelect = [this](TableRow& row) { choose(row.index()); }});
    m_tableView->x = 0;
    for (std::size_t count = m_options.labels.size(); count > 0; --count)
        m_tableView->insertRow({.rowHeight = m_options.height});
    m_tableView->scrollTo(closedPosition(), {.ignoreLimits = true});
    // Starts an upward list at its lower end, where the first labels are: 120 - 300 = -180 in the
    // same example.
    if (opensUp())
        m_yStartShow = listHeight() - m_options.labels.size() * m_options.height;
}

void DropDownMenu::drawRow(TableRow& row) const {
    row.add<Text>({.text = m_options.labels[rowOf(row.index())],
                   .fontSize = m_options.fontSize,
                   .color = Color::grey(0.4),
                   .x = row.width() / 2,
                   .y = row.height() / 2});
    // setState() colours the rows drawn at that moment; one that is rendered later, while the list
    // is open, gets its highlight here.
    if (m_isOpened && row.index() == m_focusRow)
        row.setNormalColor(highlight);
}

void DropDownMenu::choose(std::size_t row) {
    if (m_isMoving || !m_isOpened)
        return;
    // Set before hide(), which scrolls to the focused row. The current scroll position is kept
    // too, so the next opening returns to it.
    m_focusRow = row;
    m_yStartShow = m_tableView->contentPosition();
    hide();
}

// Starts from the opposite end, which holds because show() and hide() refuse to run while the menu
// is moving.
void DropDownMenu::animate(double toOpenness, Easing easing, Action done) {
    transitions().animate(*this, {.from = 1 - toOpenness,
                                  .to = toOpenness,
                                  .time = foldTime,
                                  .easing = easing,
                                  .onStep = [this](double openness) { reAlign(openness); },
                                  .onComplete = std::move(done)});
}

/// The list itself stays where it is: only the window on it and the frame grow.
void DropDownMenu::reAlign(double openness) {
    // Half the extra height, as positions are centres. For a field of 30 and a list of 120 it is
    // 45: the window goes from height 30 at 0 to height 120 at 45, and its top stays at -15.
    // Opening upward fixes the bottom instead.
    const double reach = (opensUp() ? -1 : 1) * (listHeight() - m_options.height) / 2;
    const double shownHeight = std::lerp(m_options.height, listHeight(), openness);
    m_window.setHeight(shownHeight);
    m_window.y = m_frame.y = reach * openness;
    // Cancels the window's own shift, since the list is its child and would otherwise move with
    // it.
    m_tableView->y = reach - m_window.y;
    m_frame.setHeight(shownHeight + 2 * m_options.padding * openness);
    m_arrow.rotation = -180 * openness;
}

void DropDownMenu::setState(bool isOpened, bool isMoving) {
    m_isOpened = isOpened;
    m_isMoving = isMoving;
    // The cover gives way to the list only when the menu is open and at rest.
    m_cover.isHitTestable = !isOpened || isMoving;
    m_tableView->setIsLocked(!isOpened);
    for (TableRow* row : m_tableView->drawnRows())
        row->setNormalColor(isOpened && row->index() == m_focusRow ? highlight : RowColor().normal);
}

} // namespace virelle
