#pragma once

#include "engine/base/Owner.h"
#include "plugins/cloud/SongUpload.h"
#include "plugins/cloud/StorageSession.h"

#include <functional>

namespace virelle {

struct Platform;

/// The storage side of the cloud-services plug-in. A file's link is the storage address followed
/// by its storage path, and an upload is a PUT to that link with the player's session, into a
/// folder of theirs. Only a guest's sharing picture goes without one, and only the catalogue's
/// parts need the operator's key.
class CloudStorage {
public:
    /// Gets a link or a storage path, or nothing after a failure.
    using OnAnswer = std::function<void(const std::optional<std::string>&)>;

    explicit CloudStorage(Platform& platform);

    /// Nothing without storage, or when the path would lead out of it.
    std::optional<std::string> getFileURLByPath(const std::string& storagePath) const;

    /// Answers with the storage path.
    void uploadSong(const SongUpload& song, const StorageSession& session, const Owner& owner,
                    OnAnswer onAnswer);
    /// Answers with a public link.
    void uploadSharingPicture(const Path& file, const StorageSession& session, const Owner& owner,
                              OnAnswer onAnswer);
    /// Stores a part of a catalogue song under its file name, and answers with the storage path.
    /// The catalogue belongs to the server, which takes it only with the master key.
    void uploadToFirebase(const std::string& songId, const std::string& filename, const Path& file,
                          const StorageSession& session, const Owner& owner, OnAnswer onAnswer);
    /// Stores a report for the developers under its file name, and answers with the storage path.
    void uploadLogs(const Path& file, const std::string& filename, const StorageSession& session,
                    const Owner& owner, OnAnswer onAnswer);

private:
    std::optional<std::string> linkOf(const std::vector<std::string>& names) const;
    void upload(const Path& file, const std::vector<std::string>& names,
                const StorageSession& session, const Owner& owner, OnAnswer onAnswer);

    Platform& m_platform;
};

} // namespace virelle
