#pragma once

#include <map>
#include <optional>
#include <string>

namespace virelle {

/// Keeps the app's secrets (session and refresh tokens) out of its other files: in the desktop's
/// credential storage where there is one, otherwise in a file that only the player can read. A
/// secret is named by a short key such as "backend.session"; nothing here is ever logged.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    /// The secret kept under `name`, if there is one.
    virtual std::optional<std::string> load(const std::string& name) = 0;
    /// Returns false when the secret could not be kept.
    virtual bool save(const std::string& name, const std::string& secret) = 0;
    virtual void erase(const std::string& name) = 0;
    /// Whether what is saved outlives the run.
    virtual bool isPersistent() const = 0;
};

/// A store for the run only, as the tests use it.
class MemoryCredentialStore final : public CredentialStore {
public:
    std::optional<std::string> load(const std::string& name) override {
        auto found = m_secrets.find(name);
        if (found == m_secrets.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    bool save(const std::string& name, const std::string& secret) override {
        m_secrets[name] = secret;
        return true;
    }

    void erase(const std::string& name) override { m_secrets.erase(name); }

    bool isPersistent() const override { return false; }

private:
    std::map<std::string, std::string> m_secrets;
};

} // namespace virelle
