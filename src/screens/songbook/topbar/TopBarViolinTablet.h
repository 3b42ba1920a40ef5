#pragma once

#include "screens/songbook/topbar/TopBarViolin.h"
#include "ui/widget/Visual.h"

namespace virelle {

/// The tablet's top bar: the name of the current category, and a search field that is always there.
class TopBarViolinTablet : public TopBarViolin {
public:
    struct Options {
        double width = 0;
        double height = 0;
        /// From the bar's left edge to the search field.
        double searchGroupPadding = 0;
        /// For the right end, if the host has one.
        Visual actionButton;
    };

    TopBarViolinTablet(Ui& ui, const Options& options);

    void setCategoryLabel(std::string text);
    /// The field is hidden until this is called.
    void showSearchBox() override;
    void hideSearchBox() override;

private:
    Text& m_catLabel;
};

} // namespace virelle
