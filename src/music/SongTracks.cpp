/*
 * Files the tracks of a note list by name, so that they can be listed in order or looked up. The
 * vector holds the tracks and the map holds positions in it, which stay right when the vector
 * grows.
 */
#include "music/SongTracks.h"

#include "engine/io/Text.h"

#include <set>

namespace virelle {

void SongTracks::numberNamesakes(MidiFile& notes) {
    std::set<std::string> taken;
    // Going backwards lets the last namesake claim the name first. Three tracks called "Piano"
    // become "Piano (1)", "Piano (2)" and "Piano".
    for (std::size_t number = notes.tracks.size(); number > 0; --number) {
        TrackName* lastName = nullptr;
        bool hasNotes = false;
        for (MidiEvent& event : notes.tracks[number - 1]) {
            hasNotes = hasNotes || event.as<MidiNote>();
            if (auto* name = event.as<TrackName>())
                lastName = name;
        }
        // Repeats because the numbered name may itself be taken. Tracks without notes claim no
        // name.
        while (lastName && hasNotes && !taken.insert(lastName->text).second)
            lastName->text = trim(lastName->text + " (" + std::to_string(number) + ")");
    }
}

std::optional<std::string> SongTracks::add(const MidiTrack& track) {
    std::optional<std::string> name;
    bool hasProgram = false;
    std::vector<SongNote> notes;
    notes.reserve(track.size());
    for (const MidiEvent& event : track) {
        if (const auto* note = event.as<MidiNote>())
            notes.push_back(
                {note->pitch, event.time, note->duration, note->channel, note->velocity});
        else if (const auto* trackName = event.as<TrackName>())
            name = trackName->text;
        else if (event.as<PatchChange>())
            hasProgram = true;
    }
    if (!name && !hasProgram)
        return std::nullopt;
    if (!name)
        name = "No_name_" + std::to_string(m_tracks.size() + 1);

    // A known name keeps its old position, and a later namesake replaces its notes only if it has
    // some itself.
    const auto [position, isNew] = m_positions.try_emplace(*name, m_tracks.size());
    if (isNew)
        m_tracks.push_back({*name});
    if (!notes.empty())
        m_tracks[position->second].notes = std::move(notes);
    return name;
}

const SongTracks::Track* SongTracks::find(const std::string& name) const {
    const auto position = m_positions.find(name);
    return position == m_positions.end() ? nullptr : &m_tracks[position->second];
}

} // namespace virelle
