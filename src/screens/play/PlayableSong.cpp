/*
 * Sorts the outcome of a MIDI load into a playable song, a call to choose a track, or an alert.
 */
#include "screens/play/PlayableSong.h"

#include "core/Core.h"
#include "screens/Services.h"
#include "ui/Ui.h"

namespace virelle {

std::optional<LoadedSong> loadPlayableSong(Services& services, const SongRecord& part,
                                           const SongLoadOptions& options,
                                           const Action& chooseTrack) {
    SongLoadResult loaded = services.core.songLoader.loadSongFromMIDI(part, options);
    // Tested first, so an unclear melody leads to the chooser even when no song came back.
    if (loaded.violinTrackCount)
        chooseTrack();
    else if (!loaded.song)
        services.ui.dialog.showAlert(
            {.title = "Sorry", .body = loaded.message, .buttons = {"Can not load song data!"}});
    else if (!loaded.song->melody.empty())
        return std::move(loaded.song);
    // A song with an empty melody also ends here, without an alert.
    return std::nullopt;
}

} // namespace virelle
