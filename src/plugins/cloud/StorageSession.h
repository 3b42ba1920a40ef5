#pragma once

#include <string>

namespace virelle {

/// Who stores a file: storage takes one only from a signed-in player, into their own folders.
struct StorageSession {
    /// The backend user's id, which names the player's folders.
    std::string uid;
    /// The backend session, a secret.
    std::string token;
};

} // namespace virelle
