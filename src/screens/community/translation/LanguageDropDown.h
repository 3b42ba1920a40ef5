#pragma once

#include "engine/display/Container.h"
#include "engine/time/Transitions.h"
#include "screens/shell/UiLanguages.h"

namespace virelle {

class Rectangle;
class ScrollView;
struct TouchEvent;

/// A list of languages that slides out of hiding into a clipping frame, and tells which row a
/// finger chose. The frame's origin is its centre.
class LanguageDropDown : public Container {
public:
    enum class RowLayout {
        /// The flag near the left edge, the name after it.
        FlagFirst,
        /// The name near the left edge, the flag at the right.
        NameFirst,
    };

    struct Options {
        std::vector<UiLanguage> languages;
        Size frame;
        Size list;
        /// Where the list hides, from the frame's centre.
        Point hiddenAt;
        RowLayout layout = RowLayout::FlagFirst;
        /// A finger that moves further than this chooses nothing. None: any move.
        std::optional<double> moveTolerance;
        bool hasBorder = false;
        double fontSize = 16;
    };

    explicit LanguageDropDown(const Options& options);

    /// A row was released on, and the list has closed.
    Signal<std::size_t> chosen;
    /// The list has begun to slide.
    Signal<bool> sliding;

    bool isShown() const { return m_isShown; }
    bool isMoving() const { return m_isMoving; }
    /// Opens the list when hidden, closes it when shown; the callback runs when it is still.
    void toggle(Action onDone = {});
    /// The row under that point on screen, if any.
    std::optional<std::size_t> getIndexSelected(Point point) const;

private:
    void addRow(std::size_t index);
    void onListTouch(const TouchEvent& event);
    void highlight(std::optional<std::size_t> index);

    Options m_options;
    Group& m_panel;
    Handle<ScrollView> m_scrollView;
    std::vector<Handle<Rectangle>> m_highlights;
    /// Under the finger.
    std::optional<std::size_t> m_highlighted;
    std::optional<std::size_t> m_lit;
    double m_touchStartY = 0;
    bool m_isShown = false;
    bool m_isMoving = false;
    Transition m_slide;
};

} // namespace virelle
