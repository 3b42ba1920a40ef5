#pragma once

#include <string>

namespace virelle {

/// Who stores a file: storage takes one only from a signed-in player, into their own folders, or
/// from the operator, anywhere.
struct StorageSession {
    /// The backend user's id, which names the player's folders.
    std::string uid;
    /// The backend session, a secret.
    std::string token;
    /// The backend's master key, a secret that only an operator's tool holds.
    std::string masterKey;
};

} // namespace virelle
