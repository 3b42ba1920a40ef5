/*
 * Places display objects along one axis by the edges of their bounds, in two separate ways.
 * addItem uses the running offset in m_offset and leaves m_items alone, while the indexed methods
 * keep m_items and place each entry after the one before it. Stacking never moves entry 0, so the
 * places of the others follow from it. The small helpers at the end are where the axis turns into
 * left and right or top and bottom.
 */
#include "ui/group/ItemBar.h"

#include <algorithm>

namespace virelle {

// Members are initialised in the order of their declaration, so that order, not this list, decides
// how the three layers lie over each other.
ItemBar::ItemBar(Axis axis, const Options& options)
    : bottomLayer(add<Group>()), itemGroup(add<Group>()), topLayer(add<Group>()), m_axis(axis),
      m_gap(options.gap), m_offset(options.startOffset) {
    if (!options.background)
        return;
    auto& background = options.background.centreOn(*this);
    // The layers are already children by now, so the background has to be sent behind them.
    background.toBack();
    addInputBlocker(background);
    m_offset += startOf(background.boundsInParent());
}

DisplayObject& ItemBar::addItem(const Visual& item, double extraGap) {
    auto& object = item.addTo(itemGroup);
    centreAcross(object);
    placeStart(object, m_offset + extraGap);
    // With a gap of 10, an item 50 long placed at 0 leaves the offset at 60. An extraGap of 5
    // would then start the next item at 65.
    m_offset = endOf(object.boundsInParent()) + m_gap;
    return object;
}

DisplayObject& ItemBar::addItemAtIndex(const Visual& item, double gap, std::size_t index) {
    index = std::min(index, m_items.size());
    auto& object = item.addTo(itemGroup);
    m_items.insert(m_items.begin() + index, {object, gap});
    // Past the front, the new item and all after it are stacked anew. At the front, the new item
    // is fitted before the old first one: if that starts at 40 and the gap is 10, the new one ends
    // at 30. In an empty list, half its size puts a centred item's start at 0.
    if (index > 0)
        updateItem(index);
    else if (const auto* next = getAtIndex(1))
        placeEnd(object, startOf(next->boundsInParent()) - gap);
    else if (m_axis == Axis::Vertical)
        object.y = object.boundsInParent().height() / 2;
    else
        object.x = object.boundsInParent().width() / 2;
    return object;
}

DisplayObject& ItemBar::addItemAtTop(const Visual& item, double gap) {
    return addItemAtIndex(item, gap, 0);
}

DisplayObject& ItemBar::addItemAtBottom(const Visual& item, double gap) {
    return addItemAtIndex(item, gap, m_items.size());
}

void ItemBar::updateItem(std::size_t first, std::optional<std::size_t> last) {
    if (first == 0)
        return;
    // Without a last index, value_or(index) makes the second test true, so the loop runs to the
    // end of the list.
    for (auto index = first; index < m_items.size() && index <= last.value_or(index); ++index)
        placeAfterPrevious(index);
}

bool ItemBar::removeItem(const DisplayObject& item, bool restack) {
    const auto index = getItemIndex(item);
    // This tests whether an index was found, so an item at index 0 counts too.
    return index && removeItemAtIndex(*index, restack);
}

bool ItemBar::removeItemAtIndex(std::size_t index, bool restack) {
    auto* object = getAtIndex(index);
    if (!object)
        return false;
    m_items.erase(m_items.begin() + index);
    object->removeSelf();
    if (restack)
        updateItem(index);
    return true;
}

void ItemBar::removeAllItem() {
    // The list is emptied before the first removeSelf, so whatever that call sets off finds no
    // entries, and the loop walks its own copy.
    for (const auto& entry : std::exchange(m_items, {})) {
        if (entry.object)
            entry.object->removeSelf();
    }
}

DisplayObject* ItemBar::takeItemAtIndex(std::size_t index, Group& keeper) {
    auto* object = getAtIndex(index);
    if (!object)
        return nullptr;
    m_items.erase(m_items.begin() + index);
    keeper.insert(*object);
    return object;
}

void ItemBar::setItemIndex(const DisplayObject& item, std::size_t index, bool isSilent) {
    const auto former = getItemIndex(item);
    if (!former)
        return;
    // The item was found, so the list is not empty and size() - 1 cannot wrap.
    index = std::min(index, m_items.size() - 1);
    const Entry entry = m_items[*former];
    m_items.erase(m_items.begin() + *former);
    m_items.insert(m_items.begin() + index, entry);
    // Moving B to index 2 in A, B, C, D gives A, C, B, D and restacks indices 1 to 2. The same
    // entries with the same gaps fill that span, so D can stay.
    if (!isSilent)
        updateItem(std::min(*former, index), std::max(*former, index));
}

DisplayObject* ItemBar::getAtIndex(std::size_t index) const {
    // On an empty list getLastItem passes size() - 1, which wraps to the largest index and gives
    // null here.
    return index < m_items.size() ? m_items[index].object.get() : nullptr;
}

std::optional<std::size_t> ItemBar::getItemIndex(const DisplayObject& item) const {
    const auto found = std::ranges::find_if(
        m_items, [&](const Entry& entry) { return entry.object.refersTo(item); });
    if (found == m_items.end())
        return std::nullopt;
    return found - m_items.begin();
}

DisplayObject& ItemBar::insertItemTop(const Visual& item, double gap) {
    // Measured before the item is added, as the item would otherwise count in the bar's own
    // bounds.
    const double start = startOf(localBounds());
    auto& object = item.addTo(*this);
    centreAcross(object);
    placeEnd(object, start - gap);
    return object;
}

DisplayObject& ItemBar::insertItemBottom(const Visual& item, double gap) {
    const double end = endOf(localBounds());
    auto& object = item.addTo(*this);
    placeStart(object, end + gap);
    return object;
}

double ItemBar::startOf(const Bounds& bounds) const {
    return m_axis == Axis::Vertical ? bounds.top : bounds.left;
}

double ItemBar::endOf(const Bounds& bounds) const {
    return m_axis == Axis::Vertical ? bounds.bottom : bounds.right;
}

void ItemBar::placeStart(DisplayObject& item, double start) const {
    alignInParent(item, m_axis == Axis::Vertical ? Edges{.top = start} : Edges{.left = start});
}

void ItemBar::placeEnd(DisplayObject& item, double end) const {
    alignInParent(item, m_axis == Axis::Vertical ? Edges{.bottom = end} : Edges{.right = end});
}

void ItemBar::centreAcross(DisplayObject& item) const {
    (m_axis == Axis::Vertical ? item.x : item.y) = 0;
}

// Needs an index of at least 1, which updateItem ensures. The gap comes from the previous entry:
// if that ends at 80 with a gap of 10, this one starts at 90.
void ItemBar::placeAfterPrevious(std::size_t index) {
    const Entry& previous = m_items[index - 1];
    placeStart(*m_items[index].object, endOf(previous.object->boundsInParent()) + previous.gap);
}

} // namespace virelle
