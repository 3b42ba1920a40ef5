#pragma once

#include "engine/io/Json.h"

namespace virelle {

/// One provider that vouches for an identity account.
struct ProviderInfo {
    std::string providerId;
    std::string federatedId;
    std::string displayName;
    std::string email;
    std::string photoUrl;
};

/// What the identity service tells of an account.
struct AccountInfo {
    std::string localId;
    std::string email;
    std::string displayName;
    bool emailVerified = false;
    std::vector<ProviderInfo> providerUserInfo;

    /// The first entry of a "getAccountInfo" reply's `users`; nothing without one.
    static std::optional<AccountInfo> fromReply(JsonView reply);
    const ProviderInfo* provider(const std::string& providerId) const;
};

} // namespace virelle
