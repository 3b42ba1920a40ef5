/*
 * Finds the file of a song's part, or downloads it, and hands it to the synthesizer. Both ways to
 * start a preview call `stopPlaying` first, because `play` overwrites `m_playing` without stopping
 * what it refers to.
 */
#include "screens/songbook/SongbookPlayer.h"

#include "core/Core.h"
#include "core/songs/SongFiles.h"
#include "music/SongLoader.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "screens/Services.h"
#include "sound/Sound.h"
#include "sound/ZBFluidSynth.h"

#include <utility>

namespace virelle {

void SongbookPlayer::playPreview(const SongRecord& song, std::optional<Instrument> instrument,
                                 const Callback<Instrument>& onStarted) {
    stopPlaying();
    if (playPart(song, instrument, onStarted) || !instrument)
        return;
    // The callback holds copies, as the caller's references may be gone by then. It retries with
    // `playPart`, so a part still not found starts no second download.
    m_services.online.firebase.downloadSongBySongId(
        song.file, *instrument, m_awaitedDownload,
        [this, song, instrument, onStarted] { playPart(song, instrument, onStarted); });
}

void SongbookPlayer::previewRecordSong(const SongRecord& entry) {
    stopPlaying();
    play(entry);
}

// Also gives up the awaited download, which could otherwise start to sound after the stop.
// `stopped` is emitted even if nothing was playing.
void SongbookPlayer::stopPlaying() {
    m_awaitedDownload.reset();
    if (const auto player = std::exchange(m_playing, std::nullopt))
        m_services.sound.synth.stopMusicPlayer(player);
    stopped.emit();
}

bool SongbookPlayer::playPart(const SongRecord& song, std::optional<Instrument> instrument,
                              const Callback<Instrument>& onStarted) {
    const ResolvedSong resolved = m_services.core.songFiles.getFileByInstrument(song, instrument);
    if (!resolved.descriptor)
        return false;
    play(*resolved.descriptor);
    onStarted(resolved.instrument);
    return true;
}

void SongbookPlayer::play(const SongRecord& part) {
    if (const auto file = m_services.core.songLoader.findSongFile(part))
        m_playing = m_services.sound.synth.playMIDI(*file);
}

} // namespace virelle
