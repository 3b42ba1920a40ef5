#pragma once

#include "engine/base/Owner.h"
#include "music/LoadedSong.h"

namespace virelle {

class SongLoader;
class SoundManager;
class ZBFluidSynth;
struct SongRecord;

/// Plays one track of a song alone, note by note, following the song's tempo changes.
class TrackPreview {
public:
    TrackPreview(const SongLoader& loader, SoundManager& soundManager, ZBFluidSynth& synth);

    /// Loads the track and goes to its beginning. False, with nothing changed, when the loader
    /// refuses the song.
    bool init(const SongRecord& song, const std::string& trackName);
    /// Goes on from the current position.
    void play();
    /// The notes that sound end by their own durations.
    void stop();

private:
    void advance();
    int tempo() const;

    const SongLoader& m_loader;
    SoundManager& m_soundManager;
    ZBFluidSynth& m_synth;

    LoadedSong m_data;
    /// In start order.
    std::vector<SongNote> m_notesData;
    /// In ticks.
    double m_playTime = 0;
    std::size_t m_currentIndex = 0;
    std::size_t m_currentTempoIndex = 0;
    /// The clock at the last frame.
    Milliseconds m_startTime{0};
    Scope m_playing;
};

} // namespace virelle
