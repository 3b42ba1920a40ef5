#pragma once

#include "engine/base/Callback.h"
#include "engine/io/Json.h"
#include "engine/system/Calendar.h"

#include <optional>
#include <string>
#include <vector>

namespace virelle {

struct Platform;

/// The player's live sign-in to the identity service: the id token that names them to the
/// realtime database, when it expires, and the refresh token that renews it. Every identity
/// sign-in starts it, from the identity client or from the cloud sign-ins. Its tokens are secrets,
/// kept in memory only and never logged.
class IdentitySession : Owner {
public:
    struct Tokens {
        std::string localId;
        std::string idToken;
        std::string refreshToken;
        /// How long the id token lives, as the service stated it; without a statement it is
        /// renewed before its first use.
        std::int64_t expiresInSeconds = 0;

        /// From a reply of the identity service (`localId`, `idToken`, `refreshToken`,
        /// `expiresIn`) or of its token service (`user_id`, `id_token`, `refresh_token`,
        /// `expires_in`); nothing when one of them is missing.
        static std::optional<Tokens> fromReply(JsonView reply);
    };
    using OnIdToken = std::function<void(const std::optional<std::string>&)>;

    explicit IdentitySession(Platform& platform);

    /// A new sign-in; whoever waits for a renewal gets its id token.
    void start(const Tokens& tokens);
    /// Forgets the sign-in; whoever waits for a renewal gets no token.
    void end();
    bool isActive() const { return !m_tokens.idToken.empty(); }
    /// The signed-in account's id, empty without a session.
    const std::string& localId() const { return m_tokens.localId; }

    /// The live id token, renewed first through the token service once it has expired. Nothing
    /// without a session or when the renewal fails: the token service's refusal of the refresh
    /// token ends the session; any other failure, as a refusal of the app's key or a limit, leaves
    /// it for a later try.
    void idToken(const Owner& owner, OnIdToken onIdToken);
    /// A service refused the id token before its time, as it does after a change of password:
    /// the next `idToken` renews it.
    void refused(const std::string& idToken);

private:
    bool hasExpired() const;
    void renew();
    void answerWaiting(const std::optional<std::string>& idToken);

    Platform& m_platform;
    Tokens m_tokens;
    EpochMilliseconds m_expiresAt = 0;
    /// Those who wait for the renewal under way; one renewal serves them all.
    std::vector<Callback<const std::optional<std::string>&>> m_waiting;
    Scope m_renewal;
};

} // namespace virelle
