/*
 * Works out where a song's file lies on the device, has it fetched if need be, and gives it to the
 * synthesizer's MIDI player. Both ways end in the same start action, which plays the song and then
 * tells the caller. A fetch is only requested through a signal, and the start waits in a callback
 * that stopPreview can drop.
 */
#include "sound/SongPreview.h"

#include "core/Core.h"
#include "core/Utilities.h"
#include "core/songs/CachedLists.h"
#include "core/songs/SongFiles.h"
#include "engine/Platform.h"
#include "music/SongLoader.h"
#include "sound/ZBFluidSynth.h"

namespace virelle {

SongPreview::SongPreview(Core& core, ZBFluidSynth& synth) : m_core(core), m_synth(synth) {}

void SongPreview::previewSong(SongRecord song, const Owner& owner, OnStarted onStarted) {
    if (song.file.empty() && song.songId)
        song.file = checkFileExtension(*song.songId);
    if (song.songPath) {
        // The name becomes part of a path in the documents folder, so one that fails the check
        // ends the request, and onStarted is not called.
        if (!isSafePathComponent(song.file))
            return;
        song.localPath = m_core.platform.folders.documents / SongFiles::downloadDir / song.file;
    }

    // Copies the record after localPath is set, so that a start after a fetch still has the
    // complete song.
    const auto start = [this, song, onStarted = std::move(onStarted)] {
        play(song);
        if (onStarted)
            onStarted(song);
    };
    if (song.songPath && (!isFile(*song.localPath) || m_core.cachedLists.hasNewRevision(song)))
        fetch(song, owner, start);
    else
        start();
}

void SongPreview::stopPreview() {
    m_waiting.reset();
    // An empty reference would make stopMusicPlayer stop the player started last, even one that
    // this preview did not start.
    if (m_player)
        m_synth.stopMusicPlayer(m_player);
    m_player.reset();
}

void SongPreview::fetch(const SongRecord& song, const Owner& owner, Action start) {
    // Two callbacks with different lifetimes: the inner one depends on the caller's owner and on
    // m_waiting, the outer one only on this preview. A file that arrives after stopPreview thus
    // still has its revision stored, but does not play.
    const Callback<> startIfWanted(m_waiting, Callback<>(owner, std::move(start)));
    const Callback<> onFetched(*this, [this, song, startIfWanted] {
        if (song.isShared)
            m_core.cachedLists.storeRevision(song);
        startIfWanted();
    });
    fetchNeeded.emit({*song.songPath, song.file, onFetched});
}

void SongPreview::play(const SongRecord& song) {
    const auto path = m_core.songLoader.findSongFile(song);
    // Without a file the reference becomes empty, and stopPreview has no player to stop.
    m_player = path ? m_synth.playMIDI(*path) : std::nullopt;
}

} // namespace virelle
