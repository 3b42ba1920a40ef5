#pragma once

#include <optional>
#include <string>

namespace virelle {

class CredentialStore;

/// The signed-in player's session with the backend, which every call of theirs carries. It is a
/// secret: kept in the credential storage and in memory, never in a file of the app or a log.
class Session {
public:
    explicit Session(CredentialStore& credentials);

    /// The token of the last sign-in, if the credential storage still has it.
    std::optional<std::string> token();
    /// Keeps the token of a new sign-in in place of the last one.
    void start(const std::string& token);

    /// Its name in the credential storage.
    static constexpr char credentialName[] = "backend.session";

private:
    CredentialStore& m_credentials;
    std::optional<std::string> m_token;
};

} // namespace virelle
