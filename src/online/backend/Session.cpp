#include "online/backend/Session.h"

#include "plugins/credentials/CredentialStore.h"

namespace virelle {

Session::Session(CredentialStore& credentials) : m_credentials(credentials) {}

std::optional<std::string> Session::token() {
    // Read again while there is none: an older record may hand one over at its loading.
    if (!m_token)
        m_token = m_credentials.load(credentialName);
    return m_token;
}

void Session::start(const std::string& token) {
    m_token = token;
    m_credentials.save(credentialName, token);
}

} // namespace virelle
