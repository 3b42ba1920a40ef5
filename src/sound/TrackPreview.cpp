/*
 * Steps through a flat list of notes, driven by the frame event. In each frame the elapsed time is
 * turned into ticks and added to the position, then the tempo is brought up to date, and the notes
 * now due go to the synthesizer. A successful init must come before play, because the tempo is
 * read from the loaded song.
 */
#include "sound/TrackPreview.h"

#include "engine/Runtime.h"
#include "music/SongLoader.h"
#include "sound/SoundManager.h"
#include "sound/ZBFluidSynth.h"

namespace virelle {

TrackPreview::TrackPreview(const SongLoader& loader, SoundManager& soundManager,
                           ZBFluidSynth& synth)
    : m_loader(loader), m_soundManager(soundManager), m_synth(synth) {}

bool TrackPreview::init(const SongRecord& song, const std::string& trackName) {
    auto result = m_loader.loadSongFromMIDI(song, {.trackName = trackName});
    if (!result.song)
        return false;
    m_data = std::move(*result.song);
    m_soundManager.setTrackPatchAndChannel(m_data.track_data);

    // Loaded for a preview, the song has only its melody, and that in start order.
    m_notesData.clear();
    for (const MelodyStep& step : m_data.melody)
        m_notesData.insert(m_notesData.end(), step.notes.begin(), step.notes.end());
    m_playTime = 0;
    m_currentIndex = 0;
    m_currentTempoIndex = 0;
    return true;
}

void TrackPreview::play() {
    // Drops an earlier connection first; otherwise a second call to play would advance the song
    // twice in each frame.
    m_playing.reset();
    // Restarting the clock keeps the time spent stopped out of the position.
    m_startTime = now();
    runtime().enterFrame.connect(m_playing, [this](const FrameEvent&) { advance(); });
}

void TrackPreview::stop() {
    m_playing.reset();
}

void TrackPreview::advance() {
    // Ticks are added up frame by frame because their length depends on the tempo; converting the
    // whole time at once would apply one tempo to all of it.
    m_playTime += m_data.timeToTicks(now() - m_startTime, tempo());
    m_startTime = now();

    const std::size_t nextTempo = m_currentTempoIndex + 1;
    // Moves on by at most one tempo event in a frame, after this frame's time was counted at the
    // former tempo.
    if (nextTempo < m_data.tempo_events.size() && m_data.tempo_events[nextTempo].tick <= m_playTime)
        m_currentTempoIndex = nextTempo;

    // A loop, since the notes of a chord, or several passed in one long frame, fall due together.
    // This relies on the start order.
    while (m_currentIndex < m_notesData.size() && m_notesData[m_currentIndex].start <= m_playTime) {
        const SongNote& note = m_notesData[m_currentIndex++];
        m_synth.playNote(note, m_data.ticksToTime(note.duration, tempo()));
    }
}

int TrackPreview::tempo() const {
    // Needs a song with at least one tempo event.
    return m_data.tempo_events[m_currentTempoIndex].tempo;
}

} // namespace virelle
