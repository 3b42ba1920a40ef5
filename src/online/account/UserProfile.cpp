/*
 * Converts user profiles to and from JSON. One table pairs the providers with their wire names and
 * serves the lookup, the reading and the writing, so the three cannot disagree. A provider name
 * outside the table reads as no provider.
 */
#include "online/account/UserProfile.h"

#include "online/backend/Wire.h"

#include <array>

namespace virelle {

namespace {

constexpr std::array<std::pair<Provider, std::string_view>, 4> providerIds{{
    {Provider::Google, "google.com"},
    {Provider::Facebook, "facebook.com"},
    {Provider::Anonymous, "Anonymous"},
    {Provider::Email, "password"},
}};

} // namespace

std::string providerIdOf(Provider provider) {
    for (const auto& [known, id] : providerIds) {
        if (known == provider)
            return std::string(id);
    }
    return {};
}

UserProfile UserProfile::fromJson(JsonView json) {
    // `toJson` writes the id under `uid` only, so a profile read from an `objectId` row comes back
    // with its id under the other key.
    UserProfile profile{.uid = json[json["uid"].isPresent() ? "uid" : "objectId"].text(),
                        .facebookId = json["facebookId"].text(),
                        .googleId = json["googleId"].text(),
                        .displayName = json["displayName"].text().value_or(""),
                        .photoUrl = json["photoUrl"].text()};
    for (const auto& [provider, id] : providerIds) {
        if (json["providerId"].text() == id)
            profile.providerId = provider;
    }
    return profile;
}

Json UserProfile::toJson() const {
    Json json = Json::object();
    setIfPresent(json, "uid", uid);
    setIfPresent(json, "facebookId", facebookId);
    setIfPresent(json, "googleId", googleId);
    setIfPresent(json, "photoUrl", photoUrl);
    // An empty name is left out; `fromJson` turns the missing key back into an empty name.
    if (!displayName.empty())
        json["displayName"] = displayName;
    for (const auto& [provider, id] : providerIds) {
        if (providerId == provider)
            json["providerId"] = id;
    }
    return json;
}

} // namespace virelle
