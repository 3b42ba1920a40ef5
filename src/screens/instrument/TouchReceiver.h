#pragma once

#include "engine/display/Group.h"

#include <map>
#include <set>

namespace virelle {

/// An unseen area that follows the fingers that come down on it and reports all that they do. Each
/// such finger is its own until it lifts or is cancelled, wherever that happens; a finger that came
/// down elsewhere is none of its business.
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
    int getNumberTouch() const { return static_cast<int>(m_fingers.size()); }

private:
    bool onTouch(const TouchEvent& event);

    Connection m_listening;
    /// The fingers that came down here and are still down.
    std::set<TouchId> m_fingers;
};

} // namespace virelle
