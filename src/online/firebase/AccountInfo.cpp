/*
 * Turns the identity service's account reply into plain fields and finds a provider's entry among
 * them. Only the account id is required: other missing texts become empty, and a missing
 * `emailVerified` counts as false.
 */
#include "online/firebase/AccountInfo.h"

#include <nlohmann/json.hpp>

namespace virelle {

std::optional<AccountInfo> AccountInfo::fromReply(JsonView reply) {
    const JsonView user = reply["users"].at(0);
    const auto localId = user["localId"].text();
    if (!localId)
        return std::nullopt;
    AccountInfo account{.localId = *localId,
                        .email = user["email"].text().value_or(""),
                        .displayName = user["displayName"].text().value_or(""),
                        .emailVerified = user["emailVerified"].flag().value_or(false)};
    for (const JsonView entry : user["providerUserInfo"].items()) {
        account.providerUserInfo.push_back({.providerId = entry["providerId"].text().value_or(""),
                                            .federatedId = entry["federatedId"].text().value_or(""),
                                            .displayName = entry["displayName"].text().value_or(""),
                                            .email = entry["email"].text().value_or(""),
                                            .photoUrl = entry["photoUrl"].text().value_or("")});
    }
    return account;
}

// The pointer leads into `providerUserInfo`, so it holds only while this account lives and its
// list is unchanged. The first of several entries with the same id wins, and null means that there
// is none.
const ProviderInfo* AccountInfo::provider(const std::string& providerId) const {
    for (const ProviderInfo& entry : providerUserInfo) {
        if (entry.providerId == providerId)
            return &entry;
    }
    return nullptr;
}

} // namespace virelle
