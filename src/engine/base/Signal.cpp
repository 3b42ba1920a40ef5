/*
 * Keeps a signal's listeners as shared slots, which go dead by their own flag or with their owner
 * and are swept out when the next one is added.
 */
#include "engine/base/Signal.h"

#include <algorithm>

namespace virelle {

namespace detail {

SlotList::SlotList() = default;

SlotList::~SlotList() {
    for (const auto& slot : m_slots)
        slot->isConnected = false;
}

void SlotList::add(std::shared_ptr<Slot> slot) {
    std::erase_if(m_slots, [](const auto& other) { return !other->isLive(); });
    m_slots.push_back(std::move(slot));
}

bool SlotList::hasLiveSlot() const {
    return std::ranges::any_of(m_slots, &Slot::isLive);
}

bool SlotList::visit(const std::function<bool(Slot&)>& visitor) const {
    // The copy keeps the slots alive while a listener changes or destroys the list. The destructor
    // clears each isConnected, so the rest of the snapshot is then skipped.
    const auto snapshot = m_slots;
    for (const auto& slot : snapshot) {
        if (slot->isLive() && visitor(*slot))
            return true;
    }
    return false;
}

} // namespace detail

Connection::Connection(std::weak_ptr<detail::Slot> slot) : m_slot(std::move(slot)) {}

void Connection::disconnect() {
    if (const auto slot = m_slot.lock())
        slot->isConnected = false;
}

bool Connection::isConnected() const {
    const auto slot = m_slot.lock();
    return slot && slot->isLive();
}

} // namespace virelle
