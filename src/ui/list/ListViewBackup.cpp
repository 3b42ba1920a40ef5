/*
 * Scrolls a list by dragging, with an optional header and an optional indicator for pulling the
 * list down to refresh it. The speed of a flick isn't measured directly: an invisible follower
 * trails the finger by a short transition, and its distance from the finger at the release decides
 * whether the list glides on and how far. A press sets the starting points that drags count from.
 * scrolled picks the sprites that suit the current pull, and a release far enough down sets
 * isLoading and emits releaseUpdate.
 */
#include "ui/list/ListViewBackup.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Circle.h"
#include "engine/graphics/PictureLibrary.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

#include <cmath>

namespace virelle {

namespace {

constexpr Milliseconds followTime = 100ms;
constexpr Milliseconds snapTime = 200ms;
constexpr Milliseconds turnTime = 250ms;

// In design units.
/// A release that leaves the follower farther behind glides on.
constexpr double glideLag = 100;
constexpr double releasePull = 175;
constexpr double startPull = 15;
constexpr double indicatorLift = 20;
constexpr double arrowX = -200;
constexpr double textX = 50;
constexpr double spacerWidth = 5;

/// The band in which rows show, in screen heights from the top.
constexpr double bandAbove = 0.2;
constexpr double bandBelow = 1.2;

double scaled(double length) {
    return length * device().deviceScale;
}

} // namespace

ListViewBackup::ListViewBackup(const Options& options)
    : ScrollList(options.list), m_follower(add<Circle>({.radius = 1})) {
    touch.connect(*this, [this](const TouchEvent& event) { return onTouch(event); });
    inputPlane().touch.connect(*this, [this](const TouchEvent& event) { return onTouch(event); });
    m_follower.alpha = 0;
    m_follower.isHitTestable = true;
    if (options.header) {
        auto& header = options.header.addTo(*this);
        alignInParent(header, {.top = 0});
        blockTouchesAndTaps(header);
        // Measured after the alignment, since that moves the bottom edge.
        setHeaderHeight(header.boundsInParent().bottom);
    }
    if (options.createTextLoad)
        createIndicator();
}

DisplayObject& ListViewBackup::addItemWithRemove(const Visual& row, double gap) {
    removeOldestRow();
    DisplayObject& added = addItem(row, gap);
    measureRows();
    return added;
}

void ListViewBackup::setMaskVer2(const std::string& maskImage, double width, double height,
                                 double scaleX, double scaleY) {
    // A width of 600 and a height of 800 put the mask at 300, 400.
    itemGroupWithMask().mask = Mask{.picture = pictures().loadResource(maskImage),
                                    .x = width / 2,
                                    .y = height / 2,
                                    .xScale = scaleX,
                                    .yScale = scaleY};
}

void ListViewBackup::checkViewItem(DisplayObject& row) const {
    const Bounds screen = screenBounds();
    const Bounds bounds = row.contentBounds();
    // On a screen from 0 to 1000 the band runs from -200 to 1200. A row from -260 to -190 still
    // shows; one that starts at 1200 doesn't.
    row.isVisible = bounds.bottom > screen.top - bandAbove * screen.height() &&
                    bounds.top < screen.top + bandBelow * screen.height();
}

void ListViewBackup::checkView() {
    const std::size_t count = rows().itemCount();
    for (std::size_t step = 0; step < count; ++step) {
        // Any direction but 1, none included, goes from the last row to the first. With no rows
        // the loop ends before `count - 1` can wrap round.
        const std::size_t index = scrollDirection() == 1 ? step : count - 1 - step;
        checkViewItem(*rows().getAtIndex(index));
    }
}

bool ListViewBackup::onPress(const TouchEvent& event) {
    cancelSnaps();
    tracker().setPosition(contentToLocal(event.position()));
    pressRow(event);
    // A transition still running from the last drag would pull the follower off the finger again,
    // and the lag would not start at 0.
    transitions().cancel(m_follower);
    m_follower.y = contentToLocal(event.position()).y;
    gainFocus(event.id);
    startDragY = event.y;
    startScroll = getScroll();
    return true;
}

bool ListViewBackup::onDrag(const TouchEvent& event) {
    if (!isFocused())
        return false;
    const Point finger = contentToLocal(event.position());
    tracker().setPosition(finger);
    transitions().cancel(m_follower);
    // Restarted at each move, so the follower has 100 ms for the way to the newest point: a slow
    // finger keeps it close, a fast one leaves it behind.
    transitions().to(m_follower, {.y = finger.y, .time = followTime});
    const double distance = event.y - startDragY;
    m_scrollDirection = distance > 0 ? 1 : distance < 0 ? -1 : 0;
    setScroll(startScroll + distance, noDeltaScroll());
    if (dragRow(event, distance, *this))
        gainFocus(event.id);
    return true;
}

bool ListViewBackup::onRelease(const TouchEvent& event) {
    if (!isFocused())
        return false;
    releaseFocus();
    released.emit();
    releaseRow(event);
    const double scroll = getScroll();
    if (m_indicator.group) {
        if (!isLoading && scroll >= scaled(releasePull)) {
            // Set before the signal, so that a handler that finishes at once can clear it again. A
            // pull while loading emits nothing.
            isLoading = true;
            releaseUpdate.emit();
        }
        m_indicator.arrow->rotation = 0;
        m_indicator.group->isVisible = false;
    }
    const double lag = std::abs(contentToLocal(event.position()).y - m_follower.y);
    const int direction = scrollDirection().value_or(0);
    if (lag > scaled(glideLag) && scroll < 0 && scroll > -getMaxScroll() && direction != 0) {
        // From -500 with direction -1 and a lag of 150, the target is -650 and the move takes 350
        // ms.
        setScrollWithTime(scroll + direction * lag,
                          snapTime + Milliseconds(static_cast<long long>(lag)));
    } else {
        snapBack(snapTime);
    }
    return true;
}

void ListViewBackup::createIndicator() {
    auto& group = itemGroupWithMask().add<Group>();
    group.toBack();
    group.isVisible = false;
    const auto sprite = [&](const char* name, double x) -> Sprite& {
        return group.add<Sprite>(Sprite::Options{.name = name, .x = scaled(x)});
    };
    m_indicator = {.group = &group,
                   .arrow = &sprite("mui_ten_cap_nhat.png", arrowX),
                   .pull = &sprite("keo_de_cap_nhat.png", textX),
                   .release = &sprite("tha_de_cap_nhat.png", textX),
                   .refreshing = &sprite("dang_cap_nhat.png", 0)};
    m_indicator.release->isVisible = false;
    // The height is worked out before the spacer joins the group, so it is that of the sprites
    // plus the lift.
    group
        .add<Rectangle>(
            {.width = spacerWidth, .height = group.localBounds().height() + scaled(indicatorLift)})
        .alpha = 0;
}

void ListViewBackup::scrolled(double scroll) {
    if (!m_indicator.group)
        return;
    // Taken before the loading branch, so that the last pull stays current while loading.
    const double previous = std::exchange(m_lastPull, scroll);
    Indicator& shown = m_indicator;
    if (isLoading) {
        if (scroll >= scaled(startPull))
            showIndicator({shown.refreshing});
        else
            shown.group->isVisible = false;
        return;
    }
    if (scroll >= scaled(releasePull)) {
        showIndicator({shown.arrow, shown.release});
        // Only the call that crosses the threshold starts the turn; otherwise each scroll during a
        // long pull would start it anew. At a device scale of 1, going from 170 to 180 turns the
        // arrow over, and from 180 to 160 turns it back.
        if (previous < scaled(releasePull))
            transitions().to(*shown.arrow, {.rotation = 180, .time = turnTime});
    } else if (scroll > scaled(startPull)) {
        showIndicator({shown.arrow, shown.pull});
        if (previous >= scaled(releasePull))
            transitions().to(*shown.arrow, {.rotation = 0, .time = turnTime});
    } else {
        shown.group->isVisible = false;
    }
}

void ListViewBackup::showIndicator(std::initializer_list<Sprite*> shown) {
    for (Sprite* sprite :
         {m_indicator.arrow, m_indicator.pull, m_indicator.release, m_indicator.refreshing})
        sprite->isVisible = std::ranges::find(shown, sprite) != shown.end();
    Group& group = *m_indicator.group;
    group.isVisible = true;
    const double planeTop = inputPlane().y;
    // Shifts the group by the difference, so a repeated call with the same bounds moves it by 0.
    // With the plane at 100, the group's bottom at 60 and a lift of 20, y grows by 20.
    group.y += planeTop - scaled(indicatorLift) - group.boundsInParent().bottom;
}

} // namespace virelle
