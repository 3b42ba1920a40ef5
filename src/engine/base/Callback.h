#pragma once

#include "engine/base/Owner.h"

#include <functional>
#include <utility>

namespace virelle {

/// Something to do, with no arguments and no result.
using Action = std::function<void()>;

/// Runs an action that the caller may have left out.
inline void runIfSet(const Action& action) {
    if (action)
        action();
}

/// A function that is called only while its owner lives. A service takes `(owner, function)` from
/// its caller and keeps the pair as a Callback until the answer is there.
template <typename... Args>
class Callback {
public:
    Callback() = default;
    Callback(const Owner& owner, std::function<void(Args...)> function)
        : m_owner(owner.lifeline()), m_function(std::move(function)) {}

    /// Whether a call would reach anybody.
    explicit operator bool() const { return m_function && m_owner.isAlive(); }

    void operator()(Args... args) const {
        if (*this)
            m_function(std::forward<Args>(args)...);
    }

private:
    Lifeline m_owner;
    std::function<void(Args...)> m_function;
};

} // namespace virelle
