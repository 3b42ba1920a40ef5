#pragma once

#include "engine/display/Group.h"
#include "engine/time/Transitions.h"

namespace virelle {

class ActionZoomButton;
class PageIndicator;
class Rectangle;
class Text;
class Ui;
struct IntroPage;
struct IntroPages;

/// A full-screen show of what is new in the app: four pages that the player swipes through
/// sideways, with a heading above and page dots below. On the last page the dots give way to a
/// button that reports `onAction` and one that closes the show; either removes the widget. It is
/// not a popup and does not take the back key.
///
///     auto& slides = stage().add<SlideWidget>(ui, introPages);
///     slides.init();
///     slides.onAction.connect(*this, [this] { showWhatIsNew(); });
class SlideWidget : public Group {
public:
    static constexpr int pageCount = 4;

    /// `pages` must outlive the widget.
    SlideWidget(const Ui& ui, const IntroPages& pages);

    /// Lets the pages be swiped; until then they stand still.
    void init();

    /// Counts from 1.
    int pageIndex() const { return m_pageIndex; }
    void setIndicatorIndex(int page);

    /// To the page nearest to the present offset.
    void snapPage();
    void nextPage();
    void prevPage();

    /// The show button was pressed; the widget removes itself right after.
    Signal<> onAction;

private:
    Group& createPage(const IntroPage& page);
    void addHeading(const Ui& ui);
    void addButtons(const Ui& ui);
    bool touch(const TouchEvent& event);
    void release(const TouchEvent& event);
    void slideTo(int page, Transition& handle, const std::string& tag, Action onComplete);

    const IntroPages& m_pages;
    const Bounds m_screen;
    Rectangle& m_bg;
    Group& m_pageGroup;
    std::vector<std::reference_wrapper<Group>> m_pageGroups;
    PageIndicator* m_pageIndicator = nullptr;
    ActionZoomButton* m_btnShow = nullptr;
    ActionZoomButton* m_closeButton = nullptr;
    int m_pageIndex = 1;
    std::optional<double> m_yTitle;
    double m_yIndicator = 0;

    bool m_isFocus = false;
    double m_startPos = 0;
    double m_prevPos = 0;
    Milliseconds m_prevTime{0};
    /// Pixels a millisecond of the last move. A move in no time is infinitely fast, and one of no
    /// distance in no time has no speed at all.
    double m_velocity = 0;
    Transition m_currentTransition;
    Transition m_snap;
};

} // namespace virelle
