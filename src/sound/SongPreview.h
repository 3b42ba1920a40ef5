#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Signal.h"
#include "music/SongRecord.h"
#include "plugins/synth/Synthesizer.h"

namespace virelle {

class Core;
class ZBFluidSynth;

/// A request to fetch a file from cloud storage into the "songs" folder of the documents.
struct SongFetch {
    std::string storagePath;
    std::string localName;
    /// To be run once the file is in place, and not at all when the fetch fails.
    Action onFetched;
};

/// Plays a whole song for listening, after fetching it if it lies in the cloud and the device has
/// no copy or an outdated one.
class SongPreview : public Owner {
public:
    /// Gets the song as it plays: one from the cloud has its `localPath` now.
    using OnStarted = std::function<void(const SongRecord&)>;

    SongPreview(Core& core, ZBFluidSynth& synth);

    /// The cloud facade answers this.
    Signal<const SongFetch&> fetchNeeded;

    /// Does not stop a preview that plays already. A song that has to be fetched does not start
    /// once the owner has gone or the preview was stopped.
    void previewSong(SongRecord song, const Owner& owner, OnStarted onStarted = {});
    void stopPreview();

private:
    void fetch(const SongRecord& song, const Owner& owner, Action start);
    void play(const SongRecord& song);

    Core& m_core;
    ZBFluidSynth& m_synth;
    std::optional<PlayerReference> m_player;
    Scope m_waiting;
};

} // namespace virelle
