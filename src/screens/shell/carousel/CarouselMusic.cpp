/*
 * Plays one random song after another by having each start set a timer for the next. The
 * synthesizer plays the file itself; the song is loaded a second time only to work out its length.
 * Stopping ends both the timer and the player.
 */
#include "screens/shell/carousel/CarouselMusic.h"

#include "core/Core.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "music/SongCollections.h"
#include "music/SongLoader.h"
#include "screens/Services.h"
#include "sound/Sound.h"
#include "sound/ZBFluidSynth.h"
#include "ui/Ui.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr Milliseconds pauseAfterSong = 5000ms;

/// At its first tempo.
Milliseconds lengthOf(const LoadedSong& song) {
    // The end is the last step's tick plus its longest note, from melody or accompaniment: tick
    // 960 with notes of 240 and 480 ends at 1440.
    if (song.melody.empty())
        return 0ms;
    const MelodyStep& last = song.melody.back();
    double longest = 0;
    for (const auto* notes : {&last.notes, &last.accompaniment}) {
        for (const SongNote& note : *notes)
            longest = std::max(longest, note.duration);
    }
    return song.ticksToTime(last.tick + longest, song.tempo_events.front().tempo);
}

} // namespace

void CarouselMusic::playNextList(const std::string& previousSong) {
    stop();
    std::vector<std::string> candidates = songCollections::carousel();
    std::erase(candidates, previousSong);
    // At least one song other than the previous must remain for the index to be valid.
    const std::string file = candidates[m_services.platform.random.index(candidates.size())];
    m_currentPlaying = m_services.sound.synth.playMIDI("songs/" + file);

    const auto loaded = m_services.core.songLoader.loadSongFromMIDI({.file = file});
    if (!loaded.song) {
        m_services.ui.dialog.showAlert(
            {.title = "Error", .body = "Can not load song from file " + file, .buttons = {"OK"}});
        // No timer has been set, so the chain ends here.
        return;
    }
    timers().after(lengthOf(*loaded.song) + pauseAfterSong, m_nextSong,
                   [this, file] { playNextList(file); });
}

void CarouselMusic::stop() {
    m_nextSong.reset();
    if (const auto player = std::exchange(m_currentPlaying, std::nullopt))
        m_services.sound.synth.stopMusicPlayer(player);
}

} // namespace virelle
