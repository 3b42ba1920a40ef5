#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Signal.h"
#include "music/Instrument.h"
#include "plugins/synth/Synthesizer.h"

namespace virelle {

struct Services;
struct SongRecord;

/// Plays a songbook's previews, one at a time.
class SongbookPlayer {
public:
    explicit SongbookPlayer(Services& services) : m_services(services) {}

    /// Whatever was playing has been stopped, perhaps for another preview.
    Signal<> stopped;

    /// Plays the whole file of one part, and tells which. A part that is asked for by name is
    /// downloaded if need be; with none named, the nearest one on the device plays.
    void playPreview(const SongRecord& song, std::optional<Instrument> instrument,
                     const Callback<Instrument>& onStarted);
    void previewRecordSong(const SongRecord& entry);
    void stopPlaying();

private:
    bool playPart(const SongRecord& song, std::optional<Instrument> instrument,
                  const Callback<Instrument>& onStarted);
    void play(const SongRecord& part);

    Services& m_services;
    std::optional<PlayerReference> m_playing;
    Scope m_awaitedDownload;
};

} // namespace virelle
