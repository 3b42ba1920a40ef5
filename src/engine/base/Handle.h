#pragma once

#include "engine/base/Owner.h"

#include <stdexcept>

namespace virelle {

/// A weak reference to an Owner: it turns null when its object is removed or destroyed.
///
///     Handle<Popup> m_popup = view.add<Popup>(ui);
///     if (m_popup)
///         m_popup->hide();
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T& object) : m_object(&object), m_lifeline(object.lifeline()) {}
    Handle(T* object) : m_object(object), m_lifeline(object ? object->lifeline() : Lifeline()) {}

    T* get() const { return m_lifeline.isAlive() ? m_object : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    bool refersTo(const T& object) const { return get() == &object; }

    /// Throws, rather than touch freed memory, when the object has gone.
    T& operator*() const {
        if (!m_lifeline.isAlive())
            throw std::logic_error("use of an object that has gone");
        return *m_object;
    }
    T* operator->() const { return &**this; }

private:
    T* m_object = nullptr;
    Lifeline m_lifeline;
};

} // namespace virelle
