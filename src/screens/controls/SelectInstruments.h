#pragma once

#include "engine/base/Callback.h"
#include "engine/display/Group.h"
#include "music/Instrument.h"

namespace virelle {

class ActionZoomButton;
class Rectangle;
struct Services;

/// A floating instrument chooser. The current instrument's button sits in a corner, and a press on
/// it brings out the other two, each with its caption, over a dimmed screen.
class SelectInstruments : public Group {
public:
    enum class Mode { Fade, Transition };

    struct Options {
        /// -1 is the left side and 1 the right; 1 is the top and -1 the bottom.
        int xDirection = -1;
        int yDirection = 1;
        /// 10 design units by default.
        std::optional<double> margin;
        Mode mode = Mode::Fade;
    };

    SelectInstruments(Services& services, const Options& options);

    Signal<> openMenu;
    Signal<> closeMenu;
    /// The choice is stored.
    Signal<> onSelectInstrument;

    void setActive(Instrument instrument, bool isActive);
    void setEnabled(bool isEnabled) { isVisible = isEnabled; }

private:
    struct Item {
        ActionZoomButton* button = nullptr;
        Group* caption = nullptr;
    };

    Item addItem(Instrument instrument);
    void layOut();
    Point placeOf(std::size_t rank) const;
    std::vector<Item> otherItems() const;
    void press(Instrument instrument);
    void open();
    void close(Action done = {});
    void choose(Instrument instrument);

    Services& m_services;
    Options m_options;
    Rectangle& m_dimmer;
    PerInstrument<Item> m_items;
    bool m_isOpen = false;
    bool m_isMoving = false;
};

} // namespace virelle
