#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Time.h"
#include "engine/display/Group.h"
#include "engine/time/Easing.h"

#include <string>

namespace virelle {

/// A headed card that waits below the screen, and rises to stand on its bottom edge. Its origin is
/// its top-left corner.
class RisingPanel : public Group {
public:
    struct Options {
        /// What shows of it at rest.
        Bounds place;
        /// An atlas frame.
        std::string icon;
        std::string title;
    };

    explicit RisingPanel(const Options& options);

protected:
    /// The heading and all else that lies on the card.
    Group& contents() const { return m_contents; }
    /// The room below the heading.
    Bounds body() const;

    void rise(Milliseconds time, Easing easing, Action done);
    void sink(Milliseconds time, Easing easing, Action done);

private:
    Bounds m_place;
    Group& m_contents;
};

} // namespace virelle
