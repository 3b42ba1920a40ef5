/*
 * Publishes a player's recording to the backend and reads back the list of published ones, both as
 * cloud calls through the client of the backend context. Publishing needs a signed-in user and
 * tells its outcome in a dialog, whereas listing hands its result to the caller's callback.
 * Replies arrive as loose JSON, and `readSongs` turns the rows of a list into records.
 */
#include "online/community/SharedSongs.h"

#include "core/Core.h"
#include "engine/io/Files.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Wire.h"
#include "ui/dialog/Dialog.h"

namespace virelle {

namespace {

// Nothing means that the reply was no list, while an empty vector means a list without usable
// rows, so a caller can tell a failed call from an empty register.
std::optional<std::vector<SharedSong>> readSongs(JsonView rows) {
    if (!rows.isArray())
        return std::nullopt;
    std::vector<SharedSong> songs;
    for (const JsonView row : rows.items()) {
        SharedSong song{.songId = row["songId"].text().value_or(""),
                        .title = row["title"].text().value_or(""),
                        .author = row["author"].text(),
                        .countryCode = row["countryCode"].text(),
                        .violinFile = row["violinFile"].text().value_or(""),
                        .revision = row["revision"].integer().value_or(1),
                        .owner = UserProfile::fromJson(row["owner"])};
        // The id becomes the name of the downloaded file.
        if (isSafePathComponent(song.songId) && !song.violinFile.empty())
            songs.push_back(std::move(song));
    }
    return songs;
}

} // namespace

// `song.owner` and `song.revision` are not sent. The owner is the signed-in user, whose uid is
// read only after the check.
void SharedSongs::insertNewSharedSongData(const SharedSong& song) {
    if (!m_context.user.isSignedInUser())
        return m_context.showErrorDialog();
    Json parameters{{"owner", userPointer(*m_context.user.getUid())},
                    {"title", song.title},
                    {"violinFile", song.violinFile},
                    {"songId", song.songId}};
    setIfPresent(parameters, "author", song.author);
    setIfPresent(parameters, "countryCode", song.countryCode);
    m_context.client.doInCloud(
        "insertNewSharedSongData", parameters, *this, [this](JsonView result) {
            if (!result.isPresent())
                return m_context.showErrorDialog();
            m_context.dialog.tell(StringKey::TITLE_SUCCESS,
                                  m_context.core.getString(StringKey::UPLOAD_SONG_SUCCESS));
        });
}

void SharedSongs::getSharedSongs(Callback<const std::optional<std::vector<SharedSong>>&> onSongs) {
    m_context.client.doInCloud("getSharedSongs", {}, *this,
                               [onSongs](JsonView rows) { onSongs(readSongs(rows)); });
}

} // namespace virelle
