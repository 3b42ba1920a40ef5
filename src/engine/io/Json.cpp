/*
 * Parses and writes JSON, and reads it through views that turn every mismatch into absence. Text
 * is first scanned for nesting depth and only then parsed. A JsonView holds just a pointer; its
 * methods ask json(), which substitutes a shared null when there is no value, so lookups can be
 * chained without checks. Integers are read through number(), which also accepts numeric text by
 * way of Text's parseNumber.
 */
#include "engine/io/Json.h"

#include "engine/io/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace virelle {

namespace {

// Copying and writing a value recurse, so a hostile depth would overflow the stack later.
constexpr int deepestNesting = 64;

/// Looks at the brackets before anything is built, so that a file of nothing but "[" costs no
/// more than reading it.
bool isNestedWithin(std::string_view text, int levels) {
    int depth = 0;
    bool isInString = false;
    // Brackets inside strings do not count, so the scan tracks quotes. After a backslash it skips
    // one character, which keeps an escaped quote from ending the string.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        if (isInString) {
            if (character == '\\')
                ++at;
            else if (character == '"')
                isInString = false;
        } else if (character == '"') {
            isInString = true;
        } else if (character == '[' || character == '{') {
            if (++depth > levels)
                return false;
        } else if (character == ']' || character == '}') {
            // Kinds of bracket are not matched here. Stray closers may take the depth below zero,
            // but the parser rejects such text anyway.
            --depth;
        }
    }
    return true;
}

template <typename Integer>
std::optional<Integer> truncated(std::optional<double> number) {
    // The upper bound is written as -lowest because it is a power of two and exact as a double,
    // while the largest 64-bit integer is not. For a 32-bit int, 2147483647.9 passes and becomes
    // 2147483647, but 2147483648 gives nothing.
    constexpr auto lowest = static_cast<double>(std::numeric_limits<Integer>::min());
    if (!number || *number < lowest || *number >= -lowest)
        return std::nullopt;
    return static_cast<Integer>(*number);
}

} // namespace

std::optional<Json> parseJson(std::string_view text) {
    if (!isNestedWithin(text, deepestNesting))
        return std::nullopt;
    // The false turns exceptions off, so bad text comes back as a discarded value.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return std::optional<Json>(std::in_place, std::move(value));
}

std::string toJsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonView::JsonView(const std::optional<Json>& value) : m_value(value ? &*value : nullptr) {}

bool JsonView::isPresent() const {
    return !json().is_null();
}

bool JsonView::isObject() const {
    return json().is_object();
}

bool JsonView::isArray() const {
    return json().is_array();
}

bool JsonView::isText() const {
    return json().is_string();
}

JsonView JsonView::operator[](std::string_view key) const {
    // On anything but an object, find returns end(), so a wrong type reads like a missing member.
    const auto member = json().find(key);
    return member == json().end() ? JsonView() : JsonView(*member);
}

JsonView JsonView::at(std::size_t index) const {
    return isArray() && index < json().size() ? JsonView(json()[index]) : JsonView();
}

std::optional<std::string> JsonView::text() const {
    if (isText())
        return json().get<std::string>();
    // The number is written as JSON would write it: 3 gives "3" and 2.5 gives "2.5".
    if (json().is_number())
        return json().dump();
    return std::nullopt;
}

std::optional<double> JsonView::number() const {
    if (json().is_number())
        return json().get<double>();
    if (isText())
        return parseNumber(json().get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<int> JsonView::integer() const {
    return truncated<int>(number());
}

std::optional<std::int64_t> JsonView::integer64() const {
    return truncated<std::int64_t>(number());
}

std::optional<bool> JsonView::flag() const {
    if (json().is_boolean())
        return json().get<bool>();
    return std::nullopt;
}

std::vector<JsonView> JsonView::items() const {
    std::vector<JsonView> items;
    if (isArray()) {
        for (const Json& item : json())
            items.emplace_back(item);
    }
    return items;
}

std::vector<std::string> JsonView::texts() const {
    std::vector<std::string> texts;
    for (const JsonView item : items()) {
        if (auto text = item.text())
            texts.push_back(std::move(*text));
    }
    return texts;
}

std::vector<std::pair<std::string, JsonView>> JsonView::members() const {
    std::vector<std::pair<std::string, JsonView>> members;
    if (isObject()) {
        for (const auto& [name, value] : json().get_ref<const Json::object_t&>()) {
            if (!value.is_null())
                members.emplace_back(name, JsonView(value));
        }
    }
    return members;
}

const Json& JsonView::json() const {
    // Static, so the returned reference stays valid after the call.
    static const Json absent;
    return m_value ? *m_value : absent;
}

} // namespace virelle
