/*
 * Checks how long listeners last: a connection ends when the Scope it belongs to is reset or when
 * it is disconnected by hand, and Handle and Callback likewise notice that their owner has gone.
 * Listeners run in the order they were connected, and the expected texts rely on that.
 */
#include "engine/base/Signal.h"

#include "engine/base/Callback.h"
#include "engine/base/Handle.h"

#include <gtest/gtest.h>

#include <string>

namespace virelle {
namespace {

TEST(Signal, ListenersGoWithTheirOwnerOrTheirConnection) {
    Signal<char> signal;
    Scope kept;
    Scope dropped;
    std::string heard;
    signal.connect(dropped, [&](char) { heard += 'd'; });
    auto connection = signal.connect(kept, [&](char) { heard += 'c'; });
    signal.connect(kept, [&](char value) { heard += value; });

    signal.emit('1');
    dropped.reset();
    connection.disconnect();
    signal.emit('2');

    EXPECT_EQ(heard, "dc12");
}

TEST(Signal, MayBeDestroyedByItsOwnListener) {
    auto signal = std::make_unique<Signal<>>();
    Scope owner;
    // Destroys the signal while emit is still running on it, so emit must neither go on to the
    // second listener nor touch the signal afterwards.
    signal->connect(owner, [&] { signal.reset(); });
    signal->connect(owner, [] { FAIL() << "the signal has gone"; });
    signal->emit();
}

TEST(Claimable, StopsAtTheListenerThatClaims) {
    Claimable<int> event;
    Scope owner;
    int passedOn = 0;
    event.connect(owner, [](int value) { return value == 1; });
    // Counts and declines: 1 is claimed before it gets here, while 2 brings passedOn to 1 and
    // stays unclaimed.
    event.connect(owner, [&](int) { return ++passedOn < 0; });

    EXPECT_TRUE(event.emit(1));
    EXPECT_FALSE(event.emit(2));
    EXPECT_EQ(passedOn, 1);
}

TEST(Owner, HandlesAndCallbacksNoticeThatItHasGone) {
    auto owner = std::make_unique<Scope>();
    const Handle<Scope> handle = *owner;
    int calls = 0;
    const Callback<> callback(*owner, [&] { ++calls; });

    callback();
    owner.reset();
    callback();

    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->reset(), std::logic_error);
}

} // namespace
} // namespace virelle
