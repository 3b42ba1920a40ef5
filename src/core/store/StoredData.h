#pragma once

#include "engine/io/Json.h"

#include <memory>

namespace virelle {

/// What a file of the store held: an empty object when it was missing or unreadable. Keep it in a
/// variable for as long as its views are in use.
class StoredData {
public:
    StoredData();
    explicit StoredData(Json value, bool isTampered = false);

    /// A protected file that was edited, damaged or brought from another device.
    bool isTampered() const { return m_isTampered; }

    JsonView value() const& { return *m_value; }
    /// The value, or nothing at all of a tampered one.
    JsonView trusted() const& { return m_isTampered ? JsonView() : value(); }
    JsonView value() const&& = delete;
    JsonView trusted() const&& = delete;

private:
    std::shared_ptr<const Json> m_value;
    bool m_isTampered = false;
};

} // namespace virelle
