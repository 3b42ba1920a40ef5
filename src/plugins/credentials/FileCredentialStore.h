#pragma once

#include "engine/io/Files.h"
#include "plugins/credentials/CredentialStore.h"

namespace virelle {

class Log;

/// The secrets of a desktop without credential storage, kept as common desktop programs keep
/// theirs: in a file that only the player can read (mode 0600), replaced whole at every change.
/// A file that is a link, that belongs to somebody else or that others may read is taken for
/// empty, and the next change replaces it.
class FileCredentialStore final : public CredentialStore {
public:
    /// Its name in the documents folder.
    static constexpr char fileName[] = "Credentials.json";

    FileCredentialStore(Path file, const Log& log);

    std::optional<std::string> load(const std::string& name) override;
    bool save(const std::string& name, const std::string& secret) override;
    void erase(const std::string& name) override;
    bool isPersistent() const override { return true; }

private:
    using Secrets = std::map<std::string, std::string>;

    Secrets read() const;
    bool write(const Secrets& secrets) const;

    Path m_file;
    const Log& m_log;
};

} // namespace virelle
