/*
 * Answers queries from the token read at construction; `start` and `refuse` each change that
 * member first and the credential storage after it.
 */
#include "online/backend/Session.h"

#include "plugins/credentials/CredentialStore.h"

namespace virelle {

Session::Session(CredentialStore& credentials)
    : m_credentials(credentials), m_token(credentials.load(credentialName)) {}

void Session::start(const std::string& token) {
    m_token = token;
    m_credentials.save(credentialName, token);
}

void Session::refuse(const std::string& token) {
    if (m_token != token)
        return;
    m_token.reset();
    m_credentials.erase(credentialName);
}

} // namespace virelle
