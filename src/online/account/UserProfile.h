#pragma once

#include "engine/io/Json.h"

namespace virelle {

/// Who vouches for an account.
enum class Provider { Google, Facebook, Anonymous, Email };

/// How the services name the provider: "google.com", "facebook.com", "Anonymous", "password".
std::string providerIdOf(Provider provider);

/// What other players see of a user: enough to name them, show them and recognise oneself.
struct UserProfile {
    /// The backend user's object id.
    std::optional<std::string> uid;
    std::optional<Provider> providerId;
    std::optional<std::string> facebookId;
    std::optional<std::string> googleId;
    std::string displayName;
    std::optional<std::string> photoUrl;

    /// Takes `objectId` where there is no `uid`.
    static UserProfile fromJson(JsonView json);
    Json toJson() const;

    bool operator==(const UserProfile&) const = default;
};

} // namespace virelle
