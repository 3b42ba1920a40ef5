#pragma once

#include "engine/base/Owner.h"

#include <functional>
#include <optional>
#include <string>

namespace virelle {

struct GoogleAccount {
    std::string googleId;
    std::string displayName;
    std::optional<std::string> photoUrl;
    /// Proves to the backend that the account is the player's. Never stored or logged.
    std::string serverAuthCode;
};

/// The Google sign-in plug-in.
class GoogleSignIn {
public:
    using OnAccount = std::function<void(const std::optional<GoogleAccount>&)>;

    virtual ~GoogleSignIn() = default;

    /// Answers with nothing when the sign-in fails or is cancelled.
    virtual void signIn(const Owner& owner, OnAccount onAccount) = 0;
    /// Ends a sign-in under way at once, without an answer. One that answers at once has none.
    virtual void cancel() {}
};

} // namespace virelle
