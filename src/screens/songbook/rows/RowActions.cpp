/*
 * Gathers what a row shows about a song and carries out the actions that change the songbook's
 * data. The status is worked out afresh from the data and the user's scores at each call, so a row
 * must ask again after a change. Signals go out only once the data reports success.
 */
#include "screens/songbook/rows/RowActions.h"

#include "core/Core.h"
#include "core/score/MaxScores.h"
#include "core/settings/ApplicationSettings.h"
#include "core/songs/SongFiles.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/songbook/model/SongbookData.h"
#include "ui/Ui.h"

namespace virelle {

RowActions::RowActions(Services& services, SongbookData& data)
    : player(services), m_services(services), m_data(data) {}

// Today's song carries its label in place of stars, so the two are never both set.
SongStatus RowActions::statusOf(const SongRecord& song) const {
    SongStatus status{.isFavorite = m_data.isFavorite(song), .rank = rankOf(song)};
    if (m_data.isDailySong(song))
        status.dailyLabel = m_services.ui.getString(StringKey::TODAY_FREE);
    else
        status.stars = getStarScore(song.file);
    return status;
}

PerInstrument<bool> RowActions::availableParts(const SongRecord& song) const {
    return m_services.core.songFiles.getFileByInstrument(song).isAvailable;
}

bool RowActions::toggleFavorite(const SongRecord& song) {
    if (m_data.toggleFavorite(song))
        favoritesChanged.emit();
    // Read back instead of assumed, so the answer is right even when the toggle was refused.
    return m_data.isFavorite(song);
}

void RowActions::deleteRecording(const SongRecord& entry) {
    using enum StringKey;
    // Matches the order of the buttons below: 0 is cancel, 1 is delete.
    constexpr std::size_t deleteButton = 1;
    Ui& ui = m_services.ui;
    ui.dialog.show({.title = ui.getString(TITLE_DELETE_SONG),
                    .body = ui.getString(CONFIRM_DELETE_SONG),
                    .buttons = {ui.getString(OPTION_CANCEL), ui.getString(BUTTON_DELETE)}},
                   *this, [this, entry](std::size_t button) {
                       // The entry is captured by value because the answer comes later, when the
                       // caller's reference may no longer be valid.
                       if (button == deleteButton && m_data.deleteRecording(entry))
                           recordingDeleted.emit(entry);
                   });
}

/// The stars of the current instrument, or else those of the violin.
std::optional<double> RowActions::getStarScore(const std::string& songId) const {
    const ScoresBySong& played = m_services.online.user.playedSongs;
    const auto entry = played.find(songId);
    if (entry == played.end())
        return std::nullopt;

    const auto& own = entry->second[m_services.core.settings.instrument];
    if (own && own->star)
        return own->star;
    const auto& violin = entry->second.violin;
    // A violin entry without a positive score counts as not played, even if it holds stars.
    if (!violin || violin->score <= 0)
        return std::nullopt;
    // Stored stars win; otherwise they are worked out from the score.
    return violin->star ? *violin->star
                        : m_services.core.maxScores.getStarNumberByScore(violin->score, songId);
}

std::optional<int> RowActions::rankOf(const SongRecord& song) const {
    User& user = m_services.online.user;
    if (song.isRecord || !user.hasViolinScore(song.file))
        return std::nullopt;
    const SongRank* rank = user.findRank(song.file);
    // A player with a violin score but no rank entry is shown as first.
    return rank ? rank->myRank : 1;
}

} // namespace virelle
