#pragma once

#include "music/SongLoader.h"
#include "music/SongTracks.h"

namespace virelle {

/// The working part of SongLoader: picks the melody track of one file and cuts the song into steps.
class SongBuilder {
public:
    static SongLoadResult build(MidiFile notes, const SongLoadOptions& options);

    /// Groups notes, in start order, into steps: those that start less than 10 units of time after
    /// a step's first note belong to it.
    static std::vector<MelodyStep> groupIntoSteps(const std::vector<SongNote>& notes);

private:
    explicit SongBuilder(const SongLoadOptions& options);

    bool matches(const std::string& trackName) const;
    void addTrack(const MidiTrack& track);
    std::optional<TrackEntry> collectPrograms(const MidiTrack& track);
    int violinTrackCount() const;

    std::optional<std::string> chooseMelodyTrack();
    bool isChosenByName() const;
    std::optional<std::string> findMatchingTrack() const;
    void forceViolin(const std::string& melodyName);
    /// What `setViolin` gives the melody.
    int forcedProgram() const;
    void dropPatchChanges(int channel);

    void tidyPatchChanges();
    void addMissingEntries(const std::string& melodyName);
    void addAccompaniment(const SongTracks::Track& track);

    const SongLoadOptions& m_options;
    std::string m_pattern;
    SongTracks m_tracks;
    LoadedSong m_song;
};

} // namespace virelle
