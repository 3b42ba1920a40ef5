#pragma once

#include "ui/widget/Widget.h"

namespace virelle {

/// Lines items up along one axis by their visible edges: either one after another at a running
/// offset, or as a list that can be edited and stacked anew. "Top" is the start of the axis.
class ItemBar : public Widget {
public:
    struct Options {
        /// Where the running offset starts, from the background's edge if there is one.
        double startOffset = 0;
        /// After each item at the running offset.
        double gap = 0;
        /// Stops the touches that reach it.
        Visual background;
    };

    /// At the running offset. The item is not in the list.
    DisplayObject& addItem(const Visual& item, double extraGap = 0);

    /// The gap lies after the item. A new first item goes before the others, which do not move.
    DisplayObject& addItemAtIndex(const Visual& item, double gap, std::size_t index);
    DisplayObject& addItemAtTop(const Visual& item, double gap = 0);
    DisplayObject& addItemAtBottom(const Visual& item, double gap = 0);
    /// Stacks those items anew. The first item is the anchor: starting there does nothing.
    void updateItem(std::size_t first, std::optional<std::size_t> last = {});
    bool removeItem(const DisplayObject& item, bool restack = false);
    bool removeItemAtIndex(std::size_t index, bool restack = false);
    void removeAllItem();
    /// Takes the item out of the list into another group, where it stays whole. Nothing moves.
    DisplayObject* takeItemAtIndex(std::size_t index, Group& keeper);
    /// An index past the end is the last. A silent move stacks nothing.
    void setItemIndex(const DisplayObject& item, std::size_t index, bool isSilent = false);

    std::size_t itemCount() const { return m_items.size(); }
    DisplayObject* getAtIndex(std::size_t index) const;
    DisplayObject* getFirstItem() const { return getAtIndex(0); }
    DisplayObject* getLastItem() const { return getAtIndex(m_items.size() - 1); }
    std::optional<std::size_t> getItemIndex(const DisplayObject& item) const;

    /// Before or after all that the bar holds. The item is not in the list.
    DisplayObject& insertItemTop(const Visual& item, double gap = 0);
    DisplayObject& insertItemBottom(const Visual& item, double gap = 0);

    /// Under and over the items.
    Group& bottomLayer;
    Group& itemGroup;
    Group& topLayer;

protected:
    enum class Axis { Horizontal, Vertical };

    ItemBar(Axis axis, const Options& options);

private:
    struct Entry {
        Handle<DisplayObject> object;
        double gap = 0;
    };

    double startOf(const Bounds& bounds) const;
    double endOf(const Bounds& bounds) const;
    void placeStart(DisplayObject& item, double start) const;
    void placeEnd(DisplayObject& item, double end) const;
    void centreAcross(DisplayObject& item) const;
    void placeAfterPrevious(std::size_t index);

    Axis m_axis;
    double m_gap;
    double m_offset;
    std::vector<Entry> m_items;
};

class VerticalItemBar : public ItemBar {
public:
    explicit VerticalItemBar(const Options& options = {}) : ItemBar(Axis::Vertical, options) {}
};

class HorizontalItemBar : public ItemBar {
public:
    explicit HorizontalItemBar(const Options& options = {}) : ItemBar(Axis::Horizontal, options) {}
};

} // namespace virelle
