#pragma once

#include <optional>
#include <string>

namespace virelle {

class CredentialStore;

/// The signed-in player's session with the backend, which every call of theirs carries. It is a
/// secret: kept in the credential storage and in memory, never in the app's other files or a log.
/// It is read from the storage once; after that only a sign-in and the backend's refusal change
/// it. Without it the player's record shows as signed out, whatever the record holds.
class Session {
public:
    explicit Session(CredentialStore& credentials);

    /// The token of the last sign-in, while the backend has not refused it.
    const std::optional<std::string>& token() const { return m_token; }
    bool isLive() const { return m_token.has_value(); }
    /// Keeps the token of a new sign-in in place of the last one.
    void start(const std::string& token);
    /// Forgets the token, here and in the storage, when the backend has refused it as expired or
    /// revoked. A token that a later sign-in has replaced is left alone.
    void refuse(const std::string& token);

    /// Its name in the credential storage.
    static constexpr char credentialName[] = "backend.session";

private:
    CredentialStore& m_credentials;
    std::optional<std::string> m_token;
};

} // namespace virelle
