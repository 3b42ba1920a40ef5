#pragma once

#include "ui/widget/Widget.h"

namespace virelle {

class Ui;

/// A modal panel over a dimmed screen. It is made hidden; while open it is on the stack of open
/// popups, which the back key reaches first.
///
///     CreditPopup::CreditPopup(Ui& ui) : Popup(ui, {.removeOnHide = true}) {
///         content().add<PopupBg>({.width = 400 * dp, .height = 260 * dp});
///         setContent();
///     }
///     bool CreditPopup::onKeyEvent() { hide(); return true; }
///
///     stage().add<CreditPopup>(ui).show();
///
/// Of an opening and a closing that overlap, the later wins: the earlier neither signals nor calls
/// back. The callbacks belong to the popup, so they may use it and whatever outlives it.
class Popup : public Widget {
public:
    struct Options {
        Color bgColor = Color::black(0.7);
        /// Each half of the opening pulse.
        std::optional<Milliseconds> timeToShow;
        /// For a popup made for one use: it removes itself once it has closed and called back.
        bool removeOnHide = false;
    };

    explicit Popup(Ui& ui);
    Popup(Ui& ui, const Options& options);

    /// Each comes at the end of its animation, before the callback.
    Signal<> onShow;
    Signal<> onHide;
    Signal<> onFlyIn;
    Signal<> onFlyOut;

    /// The frame, texts and buttons go in here. It zooms about its origin, at first at (0, 0).
    Group& content() const { return m_content; }
    /// Once the content is built: centres its bounds on the screen.
    void setContent();
    /// Or puts its origin at that point.
    void setContent(Point position);
    /// The dimmed sheet. Hidden, it still blocks touches.
    Rectangle& blocker() const { return m_blocker; }
    void setBackground(bool isShown);

    virtual void show(Action done = {});
    virtual void hide(Action done = {});
    /// These two slide the content from and to below the screen.
    virtual void flyIn(Action done = {});
    virtual void flyOut(Action done = {});
    /// From the start of an opening to the start of a closing.
    bool showState() const { return m_showState; }

    /// The back key, while this popup is in front. Here it does nothing, and what the popup covers
    /// does not hear it either; the answer is not asked.
    virtual bool onKeyEvent() { return false; }
    /// Follows a turn of the device by that many degrees.
    void orientation(double delta);

protected:
    Ui& ui() const { return m_ui; }
    /// Whether a touch or tap at a point that nothing of the content took stops at the blocker.
    virtual bool touchInputBlocker(Point) { return true; }

private:
    void beginMove(bool opens);
    void finishMove(const Signal<>& signal);
    void fadeAndPulse(double toAlpha, Milliseconds fadeTime, Milliseconds halfPulse,
                      const Signal<>& signal);

    Ui& m_ui;
    Options m_options;
    Rectangle& m_blocker;
    Group& m_content;
    /// Where the content stood before it flew.
    std::optional<Point> m_restPosition;
    Transition m_fade;
    Transition m_contentMove;
    std::vector<Action> m_callbacks;
    bool m_showState = false;
};

} // namespace virelle
