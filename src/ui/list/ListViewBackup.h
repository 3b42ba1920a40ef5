#pragma once

#include "ui/list/ScrollList.h"

namespace virelle {

class Circle;
class Sprite;

/// The older scroll list: rows below an optional header, a release that glides on by how far a
/// slow follower lags behind the finger, and pull-to-refresh. Pulling the rows far enough down
/// past the top and letting go reports `releaseUpdate` once; the host clears `isLoading` when its
/// refresh is done.
class ListViewBackup : public ScrollList {
public:
    struct Options {
        ScrollList::Options list;
        /// Stands above the rows and swallows touches.
        Visual header;
        /// Adds the pull-to-refresh indicator.
        bool createTextLoad = false;
    };

    explicit ListViewBackup(const Options& options);

    Signal<> released;
    Signal<> releaseUpdate;

    /// Set at a release far enough past the top; the host clears it.
    bool isLoading = false;

    /// Makes room by taking the oldest row out first.
    DisplayObject& addItemWithRemove(const Visual& row, double gap = 0);
    void removeAllItem() { clearRows(); }
    /// A scaled mask centred on that size.
    void setMaskVer2(const std::string& maskImage, double width, double height, double scaleX,
                     double scaleY);
    /// Shows the row only while it lies near the screen.
    void checkViewItem(DisplayObject& row) const;
    void checkView();

    bool onPress(const TouchEvent& event) override;
    bool onDrag(const TouchEvent& event) override;
    bool onRelease(const TouchEvent& event) override;

private:
    struct Indicator {
        Group* group = nullptr;
        Sprite* arrow = nullptr;
        Sprite* pull = nullptr;
        Sprite* release = nullptr;
        Sprite* refreshing = nullptr;
    };

    void createIndicator();
    void scrolled(double scroll) override;
    void showIndicator(std::initializer_list<Sprite*> shown);

    Circle& m_follower;
    Indicator m_indicator;
    double m_lastPull = 0;
};

} // namespace virelle
