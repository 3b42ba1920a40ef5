#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace virelle {

/// A place in the realtime database, made of keys that are each checked, and escaped on the way
/// out, so that an id from a peer can name nothing but its own node.
class DatabasePath {
public:
    /// Nothing when a key is empty or holds one of ".$#[]/" or a control character.
    static std::optional<DatabasePath> of(std::initializer_list<std::string_view> keys);
    /// Keys separated by "/", each checked alike.
    static std::optional<DatabasePath> parse(std::string_view path);
    static bool isValidKey(std::string_view key);
    /// A song id made fit to be a key: ".", "#", "$", "[", "]" and "/" become "_".
    static std::string songKey(std::string_view songId);

    /// The path with each key escaped, without a leading slash: "ShareSong/a%20b".
    std::string encoded() const;
    const std::vector<std::string>& keys() const { return m_keys; }

private:
    std::vector<std::string> m_keys;
};

} // namespace virelle
