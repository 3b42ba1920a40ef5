#pragma once

#include "engine/display/Group.h"

namespace virelle {

class SearchGroup;
class Ui;

/// What the phone's and the tablet's bar above a list of songs share: the blue band, the back
/// button and the search. Its origin is its top-left corner.
class TopBarViolin : public Group {
public:
    /// While a search is open, the back button closes that instead.
    Signal<> onBackPress;
    /// The field's whole text, after each edit that leaves more than blanks.
    Signal<const std::string&> searchForSong;
    Signal<> onHideSearchGroup;
    Signal<> onClearSearchBox;

    bool onSearching() const { return m_onSearching; }
    /// Closes the search and says so, open or not, once the bar has a search field.
    void hideSearchGroup();
    void resetSearchGroup(bool dismissKeyboard = false);

    virtual void showSearchBox() {}
    virtual void hideSearchBox() { hideSearchGroup(); }

protected:
    static constexpr Milliseconds fadeTime{200};

    /// The back button stands at the top, by default as high as the bar.
    TopBarViolin(Ui& ui, Size size, std::optional<double> backHeight = {});

    Size barSize() const { return m_size; }
    double backButtonWidth() const { return m_backButtonWidth; }
    /// It starts fully transparent, with its field hidden.
    SearchGroup& createSearchGroup(double left, double groupWidth, bool hasIcon);
    /// Null until it has been created.
    SearchGroup* searchGroup() const { return m_searchGroup; }
    void beginSearch() { m_onSearching = true; }
    virtual void searchClosed() {}

private:
    Ui& m_ui;
    Size m_size;
    double m_backButtonWidth = 0;
    SearchGroup* m_searchGroup = nullptr;
    bool m_onSearching = false;
};

} // namespace virelle
