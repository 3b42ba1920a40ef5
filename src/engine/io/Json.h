#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace virelle {

/// A JSON value. To hold or build one, include <nlohmann/json.hpp> in the .cpp file.
using Json = nlohmann::json;

/// Nothing when the text is not JSON, or is nested absurdly deep.
std::optional<Json> parseJson(std::string_view text);

/// Compact JSON text. Bytes that are not UTF-8 are replaced, never thrown about.
std::string toJsonText(const Json& value);

/// Reads JSON from a file or a peer without ever throwing: null, a missing member and a value of
/// the wrong type are all just absent. It refers to the value, which must outlive it.
///
///     const JsonView reply(json);
///     const int exp = reply["result"]["exp"].integer().value_or(0);
///     for (const JsonView record : reply["records"].items())
///         names.push_back(record["name"].text().value_or(""));
class JsonView {
public:
    JsonView() = default;
    JsonView(const Json& value) : m_value(&value) {}
    JsonView(const std::optional<Json>& value);

    bool isPresent() const;
    bool isObject() const;
    bool isArray() const;
    bool isText() const;

    JsonView operator[](std::string_view key) const;
    JsonView at(std::size_t index) const;

    /// A string, or a number written out.
    std::optional<std::string> text() const;
    /// A finite number, also one that came as text.
    std::optional<double> number() const;
    /// A number without its fraction, when it fits.
    std::optional<int> integer() const;
    std::optional<std::int64_t> integer64() const;
    std::optional<bool> flag() const;

    /// The elements of an array; none for anything else.
    std::vector<JsonView> items() const;
    /// The elements of an array that read as text.
    std::vector<std::string> texts() const;
    /// The members of an object that are not null, by name; none for anything else.
    std::vector<std::pair<std::string, JsonView>> members() const;

    /// The value itself; null when absent.
    const Json& json() const;

private:
    const Json* m_value = nullptr;
};

} // namespace virelle
