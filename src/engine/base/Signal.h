#pragma once

#include "engine/base/Owner.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace virelle {

namespace detail {

struct Slot {
    Lifeline owner;
    bool isConnected = true;

    bool isLive() const { return isConnected && owner.isAlive(); }
};

/// The listeners of one signal, whatever their type.
class SlotList {
public:
    SlotList();
    SlotList(const SlotList&) = delete;
    SlotList& operator=(const SlotList&) = delete;
    ~SlotList();

    void add(std::shared_ptr<Slot> slot);
    bool hasLiveSlot() const;
    /// Visits the live slots in order until the visitor answers true, and says whether it did.
    /// The visitor may add and disconnect slots, and destroy the list.
    bool visit(const std::function<bool(Slot&)>& visitor) const;

private:
    std::vector<std::shared_ptr<Slot>> m_slots;
};

} // namespace detail

/// One listener's tie to a signal, for those who stop listening before they go. Dropping the
/// Connection itself changes nothing.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::Slot> slot);

    void disconnect();
    bool isConnected() const;

private:
    std::weak_ptr<detail::Slot> m_slot;
};

/// What Signal and Claimable share: listeners that are connected for an owner and go with it.
template <typename Result, typename... Args>
class BasicSignal {
public:
    Connection connect(const Owner& owner, std::function<Result(Args...)> listener) {
        auto slot = std::make_shared<Listener>();
        slot->owner = owner.lifeline();
        slot->function = std::move(listener);
        m_slots.add(slot);
        return Connection(slot);
    }

    bool hasListeners() const { return m_slots.hasLiveSlot(); }

protected:
    struct Listener : detail::Slot {
        std::function<Result(Args...)> function;
    };

    detail::SlotList m_slots;
};

/// An event, declared as a member named after it. Listeners run in the order of connection; one
/// that is connected during an emission first hears the next.
///
///     Signal<const SongRecord&> selectSong;
///     songbook.selectSong.connect(*this, [this](const SongRecord& song) { play(song); });
///     selectSong.emit(song);
template <typename... Args>
class Signal : public BasicSignal<void, Args...> {
public:
    void emit(Args... args) const {
        this->m_slots.visit([&](detail::Slot& slot) {
            static_cast<typename Signal::Listener&>(slot).function(args...);
            return false;
        });
    }
};

/// An event that a listener can claim by answering true, which ends its way: a touch, a key.
template <typename... Args>
class Claimable : public BasicSignal<bool, Args...> {
public:
    /// Whether a listener claimed the event.
    bool emit(Args... args) const {
        return this->m_slots.visit([&](detail::Slot& slot) {
            return static_cast<typename Claimable::Listener&>(slot).function(args...);
        });
    }
};

} // namespace virelle
