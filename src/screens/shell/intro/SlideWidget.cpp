/*
 * Lays full-screen pages side by side in one group and moves that group sideways under the finger.
 * The constructor builds everything, and init then connects the touches of the background to
 * touch. Moves shift the group directly, while a release chooses between nextPage, prevPage and
 * snapPage, which all move it through slideTo. m_pageIndex holds the page last settled on, and
 * setIndicatorIndex shows it, trading the dots for the buttons on the last page.
 */
#include "screens/shell/intro/SlideWidget.h"

#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/input/Touches.h"
#include "screens/shell/intro/IntroPages.h"
#include "screens/shell/intro/PageIndicator.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/layout/Align.h"

#include <cmath>

namespace virelle {

namespace {

constexpr char snapTag[] = "SlideWidget";
constexpr Milliseconds slideTime = 300ms;
/// Pixels a millisecond: a release faster than this turns the page whatever the distance.
constexpr double flingSpeed = 2;

constexpr Color showButtonColor = Color::rgb(244, 154, 36);

// In mdp, from the screen's centre, unless said otherwise.
constexpr double pictureWidth = 207;
constexpr double pictureShift = 0.2; // of the width, to the left
constexpr double textShift = 0.22;   // of the width, to the right
constexpr double titleRise = 66;
// 39.6 mdp from one content line to the next.
constexpr double lineSpacing = 0.6 * titleRise;
constexpr double textMargin = 60;
constexpr double titleSize = 20;
constexpr double contentSize = 16;
constexpr double headingSize = 24;
constexpr double dotGap = 18;
constexpr double dotSize = 6;
constexpr double showButtonWidth = 120;
constexpr double showButtonTextSize = 14;
// In dp.
constexpr double showButtonHeight = 56;
constexpr double closeButtonHeight = 40;
constexpr double closeButtonInset = 20;

} // namespace

// Members initialise in the order of their declaration, and m_bg reads m_screen, so m_screen must
// stay declared before it.
SlideWidget::SlideWidget(const Ui& ui, const IntroPages& pages)
    : m_pages(pages), m_screen(screenBounds()), m_bg(add<Rectangle>({.x = m_screen.center().x,
                                                                     .y = m_screen.center().y,
                                                                     .width = m_screen.width(),
                                                                     .height = m_screen.height()})),
      m_pageGroup(add<Group>()) {
    for (const IntroPage& page : pages.pages) {
        Group& built = createPage(page);
        // createPage has already appended the group, so its index is the size less one. On a
        // screen 800 wide the pages stand at 0, 800, 1600 and 2400.
        built.x = static_cast<double>(m_pageGroups.size() - 1) * m_screen.width();
    }
    // The pages must come first: createPage sets the heights m_yTitle and m_yIndicator, by which
    // the heading, the dots and the show button are placed.
    addHeading(ui);
    addButtons(ui);
}

// Places the contents in screen coordinates, as if the page were the one in view; the constructor
// then shifts the whole group to its place in the row.
Group& SlideWidget::createPage(const IntroPage& page) {
    const double mdp = m_pages.mdpAtLoad;
    const double width = m_screen.width();
    const Point centre = m_screen.center();
    Group& group = m_pageGroup.add<Group>();
    group.add<Rectangle>({.x = centre.x,
                          .y = centre.y,
                          .width = width,
                          .height = m_screen.height(),
                          .color = page.bgColor});
    auto& picture = group.add<Sprite>({.image = page.image,
                                       .width = pictureWidth * mdp,
                                       .x = centre.x - pictureShift * width,
                                       .y = centre.y});
    // The first page alone sets both heights, so they stay the same for all pages. The picture is
    // given no height here, so its box is measured. On a screen from 0 to 400 with a picture from
    // 100 to 300, the title goes to 50 and the dots to 350.
    if (!m_yTitle) {
        const Bounds box = picture.boundsInParent();
        m_yTitle = (m_screen.top + box.top) / 2;
        m_yIndicator = (box.bottom + m_screen.bottom) / 2;
    }

    const double textX = centre.x + textShift * width;
    group.add<Text>({.text = page.title,
                     .font = Font::SystemBold,
                     .fontSize = titleSize * mdp,
                     .x = textX,
                     .y = centre.y - titleRise * mdp,
                     .width = width / 2,
                     .align = TextAlign::Center});
    // The first line stands at the screen's middle and the others follow below it, so the title
    // has the space above to itself.
    for (std::size_t k = 0; k < page.content.size(); ++k) {
        group.add<Text>({.text = page.content[k],
                         .fontSize = contentSize * mdp,
                         .x = textX,
                         .y = centre.y + static_cast<double>(k) * lineSpacing * mdp,
                         .width = width / 2 - textMargin * mdp,
                         .align = TextAlign::Center});
    }
    m_pageGroups.push_back(group);
    return group;
}

// Without a page m_yTitle is still unset, and the heading falls back to the top edge.
void SlideWidget::addHeading(const Ui& ui) {
    add<Text>({.text = ui.getString(StringKey::INTRO_TITLE_WHATNEW) + "?",
               .font = Font::SystemBold,
               .fontSize = headingSize * m_pages.mdpAtLoad,
               .x = m_screen.center().x,
               .y = m_yTitle.value_or(m_screen.top)});
    m_pageIndicator = &add<PageIndicator>({.imageSrc = "page_indicator.png",
                                           .numberPage = pageCount,
                                           .gap = dotGap * m_pages.mdpAtLoad,
                                           .pointerSize = dotSize * m_pages.mdpAtLoad});
    m_pageIndicator->setPosition({m_screen.center().x, m_yIndicator});
}

void SlideWidget::addButtons(const Ui& ui) {
    const double mdp = m_pages.mdpAtLoad;
    const double dp = m_pages.dpAtLoad;
    m_btnShow = &add<ActionZoomButton>({.normal = Sprite::Options{.image = "btn_rounded_float.png",
                                                                  .width = showButtonWidth * mdp,
                                                                  .height = showButtonHeight * dp,
                                                                  .color = showButtonColor},
                                        .text = ui.getString(StringKey::INTRO_BUTTON_SHOWME),
                                        .fontSize = showButtonTextSize * mdp,
                                        .x = m_screen.center().x,
                                        .y = m_yIndicator});
    // Both buttons stay hidden until setIndicatorIndex is called with the last page.
    m_btnShow->isVisible = false;
    m_btnShow->performAction.connect(*this, [this] {
        // The signal goes out before the removal, so that listeners run while the widget is still
        // in its parent.
        onAction.emit();
        removeSelf();
    });

    m_closeButton =
        &add<ActionZoomButton>({.sprite = "search_close.png", .height = closeButtonHeight * dp});
    // Only the height is given, so the width must be measured before the button can be placed.
    // Half of each is added to the inset, which keeps the edges, not the centre, 20 dp from the
    // corner.
    const Bounds face = m_closeButton->boundsInParent();
    m_closeButton->setPosition({m_screen.right - face.width() / 2 - closeButtonInset * dp,
                                m_screen.top + face.height() / 2 + closeButtonInset * dp});
    m_closeButton->isVisible = false;
    m_closeButton->performAction.connect(*this, [this] { removeSelf(); });
}

void SlideWidget::init() {
    m_bg.touch.connect(*this, [this](const TouchEvent& event) { return touch(event); });
}

// Changes only what is shown: the pages do not move and m_pageIndex stays as it is, so callers see
// to both themselves. The show button stands at the height of the dots, which is why the two are
// never visible together.
void SlideWidget::setIndicatorIndex(int page) {
    m_pageIndicator->setIndex(page);
    const bool isLast = page == pageCount;
    m_btnShow->isVisible = isLast;
    m_closeButton->isVisible = isLast;
    m_pageIndicator->isVisible = !isLast;
}

// Follows a drag from its start to its release. m_isFocus is set only by a start, so a move or
// release without one changes nothing.
bool SlideWidget::touch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Began) {
        touches().setFocus(event.id, m_bg);
        m_isFocus = true;
        m_startPos = m_prevPos = event.x;
        // A snap still running would go on moving the group against the finger. snapPage alone
        // gives its slide this tag.
        transitions().cancel(snapTag);
        m_prevTime = event.time;
        m_velocity = 0;
    } else if (m_isFocus && event.phase == TouchPhase::Moved) {
        const double dt = static_cast<double>((event.time - m_prevTime).count());
        const double dx = event.x - m_prevPos;
        m_prevTime = event.time;
        m_prevPos = event.x;
        // Signed, with leftward moves negative: 30 units to the left in 10 ms give -3, which is
        // beyond flingSpeed. The release does not update it, so release judges by the last move.
        m_velocity = dx / dt;
        // Four pages 800 wide let the group's x run from -2400, the last page, to 0, the first.
        const double lowest = (1 - pageCount) * m_screen.width();
        m_pageGroup.x = std::clamp(m_pageGroup.x + dx, lowest, 0.0);
    } else if (m_isFocus && event.isRelease()) {
        release(event);
        touches().releaseFocus(event.id);
        m_isFocus = false;
    }
    return true;
}

// Speed is asked before distance, so a fast flick turns the page however short it is. With a
// threshold of 200, a slow drag of -250 on page 2 goes on to page 3, while one of -150 is left to
// snapPage. A swipe beyond the first or last page also ends there, since there is no page to turn
// to.
void SlideWidget::release(const TouchEvent& event) {
    const double dragDistance = event.x - m_startPos;
    const bool isFirst = m_pageIndex == 1;
    const bool isLast = m_pageIndex == pageCount;
    // A speed that is no number fails both comparisons and leaves it to the distance.
    if (m_velocity < -flingSpeed && !isLast)
        nextPage();
    else if (m_velocity > flingSpeed && !isFirst)
        prevPage();
    else if (dragDistance < -m_pages.dragThreshold && !isLast)
        nextPage();
    else if (dragDistance > m_pages.dragThreshold && !isFirst)
        prevPage();
    else
        snapPage();
}

void SlideWidget::snapPage() {
    // Rounds to the nearest page: at a width of 800, an x of -1000 gives 1.25, and with the half
    // added the floor is 1, so page 2. Exactly halfway goes to the later page.
    const int page = 1 + static_cast<int>(std::floor(-m_pageGroup.x / m_screen.width() + 0.5));
    slideTo(page, m_snap, snapTag, {});
    // The index and the marks change at once here, unlike in nextPage and prevPage, which wait for
    // the end of their slide.
    if (page != m_pageIndex) {
        m_pageIndex = page;
        setIndicatorIndex(page);
    }
}

// m_pageIndex keeps the old page until the slide completes, so a second call before then aims at
// the same page again. On the last page the call does nothing.
void SlideWidget::nextPage() {
    if (m_pageIndex < pageCount) {
        const int page = m_pageIndex + 1;
        slideTo(page, m_currentTransition, {}, [this, page] {
            m_pageIndex = page;
            setIndicatorIndex(page);
        });
    }
}

// Mirrors nextPage, with page 1 as the limit.
void SlideWidget::prevPage() {
    if (m_pageIndex > 1) {
        const int page = m_pageIndex - 1;
        slideTo(page, m_currentTransition, {}, [this, page] {
            m_pageIndex = page;
            setIndicatorIndex(page);
        });
    }
}

// Page 1 rests at x = 0 and each later one a screen width further left: page 3 at -1600 for a
// width of 800. `handle` is the member that keeps the transition, one for snaps and one for page
// turns.
void SlideWidget::slideTo(int page, Transition& handle, const std::string& tag, Action onComplete) {
    handle = transitions().to(m_pageGroup, {.x = (1 - page) * m_screen.width(),
                                            .time = slideTime,
                                            .easing = Easing::OutExpo,
                                            .tag = tag,
                                            .onComplete = std::move(onComplete)});
}

} // namespace virelle
