/*
 * Builds links into the storage and uploads files to them. The public uploads differ in the
 * folders and names they choose; all go through upload, which gets its link from linkOf, sends the
 * file and answers with the storage path. linkOf also serves getFileURLByPath, so reading and
 * writing follow the same rules for names.
 */
#include "plugins/cloud/CloudStorage.h"

#include "engine/Platform.h"
#include "engine/io/Text.h"
#include "engine/system/SecureRandom.h"

namespace virelle {

CloudStorage::CloudStorage(Platform& platform) : m_platform(platform) {}

// Splits the path into its components, so that linkOf can check and encode them one by one.
std::optional<std::string> CloudStorage::getFileURLByPath(const std::string& storagePath) const {
    std::vector<std::string> names;
    for (const Path& name : Path(storagePath))
        names.push_back(name.string());
    return linkOf(names);
}

void CloudStorage::uploadSong(const SongUpload& song, const StorageSession& session,
                              const Owner& owner, OnAnswer onAnswer) {
    upload(song.localPath, {"SharedSongs", song.folder, song.filename}, session, owner,
           std::move(onAnswer));
}

void CloudStorage::uploadSharingPicture(const Path& file, const StorageSession& session,
                                        const Owner& owner, OnAnswer onAnswer) {
    constexpr std::size_t nameLength = 32;
    // A random name keeps pictures in the same folder from colliding; of the local name only the
    // extension remains.
    const std::string name = secureRandomHex(nameLength) + file.extension().string();
    // A guest's picture goes where anybody may add one, and nobody may replace one.
    const std::string folder = session.uid.empty() ? "guests" : session.uid;
    // The lambda uses `this` while the request is tied to `owner`, so the storage must live until
    // the answer comes.
    upload(file, {"SharedPictures", folder, name}, session, owner,
           [this, onAnswer](const auto& storagePath) {
               onAnswer(storagePath ? getFileURLByPath(*storagePath) : std::nullopt);
           });
}

void CloudStorage::uploadToFirebase(const std::string& songId, const std::string& filename,
                                    const Path& file, const StorageSession& session,
                                    const Owner& owner, OnAnswer onAnswer) {
    upload(file, {"Songs", songId, filename}, session, owner, std::move(onAnswer));
}

void CloudStorage::uploadLogs(const Path& file, const std::string& filename,
                              const StorageSession& session, const Owner& owner,
                              OnAnswer onAnswer) {
    upload(file, {"Logs", filename}, session, owner, std::move(onAnswer));
}

std::optional<std::string> CloudStorage::linkOf(const std::vector<std::string>& names) const {
    std::string link = m_platform.deployment.storage.url;
    // On a simulator there is never a link, so uploads there answer with nothing.
    if (link.empty() || names.empty() || m_platform.system.isSimulator)
        return std::nullopt;
    for (const std::string& name : names) {
        if (!isSafePathComponent(name))
            return std::nullopt;
        // Names are encoded singly so that the slashes between them stay separators:
        // "SharedSongs", "a b" and "c.ogg" end the link with SharedSongs/a%20b/c.ogg.
        link = joinUrl(link, percentEncode(name));
    }
    return link;
}

void CloudStorage::upload(const Path& file, const std::vector<std::string>& names,
                          const StorageSession& session, const Owner& owner, OnAnswer onAnswer) {
    const auto link = linkOf(names);
    if (!link) {
        // This answer comes before upload returns, so callers must be ready for it while still
        // inside their own call.
        onAnswer(std::nullopt);
        return;
    }
    HttpRequest request{
        .method = "PUT", .url = *link, .carriesKeys = true, .bounds = ReplyBounds::picture};
    // A header is sent only for a key that the session has; a guest's request goes without a
    // token.
    if (!session.token.empty())
        request.headers.emplace_back("X-Parse-Session-Token", session.token);
    if (!session.masterKey.empty())
        request.headers.emplace_back("X-Parse-Master-Key", session.masterKey);
    m_platform.network.upload(
        request, file, owner, [names, onAnswer](const HttpResponse& response) {
            // The path is joined from the plain names, not the encoded ones, so getFileURLByPath
            // can take it and encode it once.
            onAnswer(response.isSuccess() ? std::optional(join(names, "/")) : std::nullopt);
        });
}

} // namespace virelle
