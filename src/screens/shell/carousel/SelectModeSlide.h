#pragma once

#include "screens/shell/carousel/ModeCard.h"

namespace virelle {

/// The endless row of mode cards across the screen. A drag turns it, a flick turns it by one card,
/// and it always settles with a card in the centre. Its origin lies at the screen's left edge,
/// level with the cards.
class SelectModeSlide : public Group {
public:
    struct Options {
        int itemPerPage = 3;
        /// Between two cards; half the screen by default.
        std::optional<double> itemDistance;
    };

    explicit SelectModeSlide(const Options& options);

    /// With the card's index. The carousel has started to settle already.
    Signal<std::size_t> cardTapped;

    /// A locked carousel ignores touches.
    bool isLocked = false;

    ModeCard& addItem(const ModeDescriptor& mode, bool offersHowToPlay);
    ModeCard& item(std::size_t index) const { return *m_items.at(index); }
    /// The card that is nearest to the screen's centre.
    std::size_t getCurrentItemIndex() const;
    std::size_t getItemIndexLeftOf(std::size_t index) const;
    std::size_t getItemIndexRightOf(std::size_t index) const;

    /// Centres the card at once.
    void setCurrentItemByIndex(std::size_t index);
    /// Slides the card to the centre, in place of any slide under way.
    void setItemIndexToCenter(std::size_t index, Action done = {});

private:
    struct Drag {
        TouchId id = 0;
        Point start;
        double lastX = 0;
        Milliseconds startTime{0};
    };

    bool onTouch(const TouchEvent& event);
    void beginDrag(const TouchEvent& event);
    void moveDrag(const TouchEvent& event);
    void endDrag(const TouchEvent& event);
    void settle(double travel, Milliseconds duration);
    void transitionToDelta(double delta, Action done = {});
    /// Negative to the left of the screen's centre.
    double distanceFromCentre(std::size_t index) const;
    void setOffset(double offset);

    const double m_screenWidth;
    double m_itemDistance;
    double m_startX;
    /// How far the whole row has been moved.
    double m_offset = 0;
    std::vector<ModeCard*> m_items;
    std::optional<Drag> m_drag;
    /// The card on which the finger came down, for as long as that may still be a tap.
    std::optional<std::size_t> m_touchedTarget;
    Transition m_snapping;
};

} // namespace virelle
