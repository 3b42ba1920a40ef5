#pragma once

#include "engine/display/Group.h"

#include <map>

namespace virelle {

/// An unseen area that counts the fingers on it and reports all that they do. It holds no focus,
/// so a finger that lifts outside stays counted until `clear`.
class TouchReceiver : public Group {
public:
    struct Options {
        /// The whole screen by default.
        std::optional<Bounds> area;
        /// Shows the area in green.
        bool debug = false;
    };

    /// Switches multi-touch on.
    explicit TouchReceiver(const Options& options);

    /// With the number of fingers that are down after the event.
    Signal<const TouchEvent&, int> fingerPress;
    /// What a host shows under each finger.
    std::map<TouchId, Handle<DisplayObject>> pointers;

    /// Starts to listen.
    void initTouch();
    /// Forgets the fingers, and removes their pointers.
    void clear();
    int getNumberTouch() const { return m_numTouch; }

private:
    bool onTouch(const TouchEvent& event);

    Connection m_listening;
    int m_numTouch = 0;
};

} // namespace virelle
