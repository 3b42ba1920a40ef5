#pragma once

#include "engine/io/Files.h"
#include "plugins/credentials/CredentialStore.h"

#include <memory>

namespace virelle {

class Log;

/// The desktop's credential storage, reached through the Secret Service over D-Bus. Each secret
/// is an item of the default collection, found by its name and the app's schema.
class SecretServiceStore final : public CredentialStore {
public:
    /// Nothing when the desktop has no Secret Service.
    static std::unique_ptr<SecretServiceStore> connect();

    std::optional<std::string> load(const std::string& name) override;
    bool save(const std::string& name, const std::string& secret) override;
    void erase(const std::string& name) override;
    bool isPersistent() const override { return true; }

private:
    SecretServiceStore() = default;
};

/// The desktop's credential storage where there is one, otherwise a file of the player's own in
/// the documents folder.
std::shared_ptr<CredentialStore> makeCredentialStore(const Path& documents, const Log& log);

} // namespace virelle
