#include "music/SongBuilder.h"

#include "music/Instrument.h"

#include <algorithm>
#include <utility>

namespace virelle {
namespace {

constexpr double stepWindow = 10;
constexpr int violinProgram = instrumentPrograms.violin;

bool playsViolin(const TrackData::value_type& track) {
    return track.second.id == violinProgram;
}

/// A file plays at the default tempo until its first tempo event.
std::vector<TempoEvent> tempoList(const MidiFile& notes) {
    auto changes = tempoChanges(notes);
    if (changes.empty() || changes.front().tick > 0)
        changes.insert(changes.begin(), TempoEvent{});
    return changes;
}

bool doublesMelody(const SongNote& note, const MelodyStep& step) {
    return std::any_of(step.notes.begin(), step.notes.end(), [&](const SongNote& melody) {
        return melody.pitch == note.pitch && melody.start == note.start &&
               melody.duration == note.duration && melody.velocity == note.velocity;
    });
}

} // namespace

SongLoadResult SongBuilder::build(MidiFile notes, const SongLoadOptions& options) {
    SongBuilder builder(options);
    LoadedSong& song = builder.m_song;
    song.tick_per_beat = notes.division;
    song.tempo_events = tempoList(notes);
    SongTracks::numberNamesakes(notes);
    // Each track is let go once read, so the song reuses its memory: fresh pages are what costs.
    for (MidiTrack& track : notes.tracks)
        builder.addTrack(std::exchange(track, {}));

    const auto melodyName = builder.chooseMelodyTrack();
    if (!melodyName) {
        return {.message = "Cannot find track to play, please select track to play",
                .violinTrackCount = builder.violinTrackCount()};
    }
    if (options.setViolin)
        builder.forceViolin(*melodyName);
    builder.tidyPatchChanges();
    builder.addMissingEntries(*melodyName);

    song.track_data.at(*melodyName).isMelody = true;
    song.melody = groupIntoSteps(builder.m_tracks.find(*melodyName)->notes);

    const bool isPreview = options.trackName && !options.setViolin;
    if (!isPreview && !song.melody.empty()) {
        if (song.melody.front().tick > 0)
            song.firstSection.emplace();
        for (const auto& track : builder.m_tracks.all()) {
            if (!builder.matches(track.name))
                builder.addAccompaniment(track);
        }
    }
    return {.song = std::move(song)};
}

std::vector<MelodyStep> SongBuilder::groupIntoSteps(const std::vector<SongNote>& notes) {
    std::vector<MelodyStep> steps;
    steps.reserve(notes.size());
    for (const SongNote& note : notes) {
        if (steps.empty() || note.start - steps.back().tick >= stepWindow)
            steps.push_back({.tick = note.start, .index = steps.size()});
        steps.back().notes.push_back(note);
    }
    return steps;
}

SongBuilder::SongBuilder(const SongLoadOptions& options)
    : m_options(options), m_pattern(options.trackName.value_or("melody")) {}

bool SongBuilder::matches(const std::string& trackName) const {
    // Every name contains the empty one, which would leave such a melody without accompaniment.
    return m_pattern.empty() ? trackName.empty() : trackName.find(m_pattern) != std::string::npos;
}

void SongBuilder::addTrack(const MidiTrack& track) {
    const auto name = m_tracks.add(track);
    const auto entry = collectPrograms(track);
    if (!name || !entry)
        return;
    if (m_options.setViolin && matches(*name)) {
        m_song.track_data[*name] = {.id = forcedProgram(), .channel = entry->channel};
        m_song.patch_change.clear();
    } else {
        m_song.track_data.try_emplace(*name, *entry);
    }
}

/// Adds the track's program changes to the timed list, and returns the entry of its first.
std::optional<TrackEntry> SongBuilder::collectPrograms(const MidiTrack& track) {
    std::optional<TrackEntry> entry;
    bool isMatching = false;
    for (const MidiEvent& event : track) {
        if (const auto* name = event.as<TrackName>()) {
            isMatching = matches(name->text);
        } else if (const auto* change = event.as<PatchChange>()) {
            if (!isMatching)
                m_song.patch_change.push_back({event.time, change->channel, change->program});
            if (!entry)
                entry = TrackEntry{.id = change->program, .channel = change->channel};
        }
    }
    return entry;
}

int SongBuilder::violinTrackCount() const {
    const TrackData& entries = m_song.track_data;
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), playsViolin));
}

std::optional<std::string> SongBuilder::chooseMelodyTrack() {
    const TrackData& entries = m_song.track_data;
    if (isChosenByName())
        return m_pattern;
    if (entries.size() == 1)
        return m_pattern = entries.begin()->first;
    if (auto name = findMatchingTrack())
        return name;
    if (!m_options.trackName && violinTrackCount() == 1)
        return m_pattern = std::find_if(entries.begin(), entries.end(), playsViolin)->first;
    return std::nullopt;
}

/// Whatever the track list offers can be played, even a track without a program of its own.
bool SongBuilder::isChosenByName() const {
    const auto* track = m_options.trackName ? m_tracks.find(m_pattern) : nullptr;
    return track && !track->notes.empty();
}

std::optional<std::string> SongBuilder::findMatchingTrack() const {
    if (m_song.track_data.contains(m_pattern))
        return m_pattern;
    for (const auto& track : m_tracks.all()) {
        if (m_song.track_data.contains(track.name) && matches(track.name))
            return track.name;
    }
    return std::nullopt;
}

void SongBuilder::forceViolin(const std::string& melodyName) {
    const auto entry = m_song.track_data.find(melodyName);
    if (entry == m_song.track_data.end()) {
        // Its channel gets its program from another track, which must not undo the violin.
        dropPatchChanges(m_tracks.find(melodyName)->notes.front().channel);
    } else if (m_song.track_data.size() == 1) {
        entry->second.id = forcedProgram();
        m_song.patch_change.clear();
    } else if (entry->second.id != forcedProgram()) {
        // The file's only violin track, played on the viola or the cello: its own program changes
        // would bring the violin back.
        entry->second.id = forcedProgram();
        dropPatchChanges(entry->second.channel);
    }
}

void SongBuilder::dropPatchChanges(int channel) {
    std::erase_if(m_song.patch_change,
                  [&](const TimedPatchChange& change) { return change.channel == channel; });
}

int SongBuilder::forcedProgram() const {
    return instrumentPrograms[m_options.instrument];
}

void SongBuilder::tidyPatchChanges() {
    auto& changes = m_song.patch_change;
    changes.erase(std::unique(changes.begin(), changes.end()), changes.end());
    std::stable_sort(changes.begin(), changes.end(),
                     [](const auto& a, const auto& b) { return a.tick < b.tick; });
}

/// A track without a program of its own plays the violin, or the forced program if it is the
/// melody.
void SongBuilder::addMissingEntries(const std::string& melodyName) {
    for (const auto& [name, notes] : m_tracks.all()) {
        const bool isForced = m_options.setViolin && name == melodyName;
        if (!notes.empty()) {
            m_song.track_data.try_emplace(
                name,
                TrackEntry{isForced ? forcedProgram() : violinProgram, notes.front().channel});
        }
    }
}

void SongBuilder::addAccompaniment(const SongTracks::Track& track) {
    auto& steps = m_song.melody;
    const auto isBefore = [](double tick, const MelodyStep& step) {
        return tick < step.tick - stepWindow;
    };
    auto next = steps.begin();
    for (const SongNote& note : track.notes) {
        while (next != steps.end() && !isBefore(note.start, *next))
            ++next;

        std::vector<SongNote>* list = nullptr;
        if (next == steps.begin()) {
            list = &*m_song.firstSection;
        } else if (MelodyStep& step = *std::prev(next); !doublesMelody(note, step)) {
            // After an introduction, the first step has no accompaniment of its own.
            if (step.index > 0 || !m_song.firstSection)
                list = &step.accompaniment;
        }
        if (list)
            list->emplace_back(note).trackName = track.name;
    }
}

} // namespace virelle
