#pragma once

#include "screens/songbook/topbar/TopBarViolin.h"

namespace virelle {

/// A bar across the screen with no search: the back button and a title in its top line, and room
/// for whatever its host adds.
class TitleBar : public TopBarViolin {
public:
    struct Options {
        std::string title;
        /// In mdp. By default that of the top line.
        std::optional<double> height;
        /// In mdp: what the title leaves free at the right.
        double rightMargin = 20;
    };

    /// In mdp.
    static constexpr double lineHeight = 50;

    TitleBar(Ui& ui, const Options& options);

    double bottom() const { return barSize().height; }
};

} // namespace virelle
