/*
 * Combines an abc source with the MIDI made from it and derives a part for each instrument. The
 * constructor gathers the tempo and the voices that have notes, then nameVoices gives them their
 * names by position. After that partFor only reads: it writes a tempo track followed by one track
 * for each voice, with the pitches shifted for the instrument.
 */
#include "Score.h"

#include "music/catalogue/SongParts.h"
#include "music/midi/MidiConversions.h"
#include "music/midi/MidiReader.h"

#include <set>
#include <sstream>
#include <stdexcept>

namespace virelle {

namespace {

constexpr std::string_view melodyVoice = "melody";
constexpr std::string_view bassVoice = "bass";

void require(bool condition, const char* complaint) {
    if (!condition)
        throw std::runtime_error(complaint);
}

std::vector<std::string> voiceNames(const std::string& abcSource) {
    constexpr std::string_view opening = "name=\"";
    std::vector<std::string> names;
    std::istringstream lines(abcSource);
    for (std::string line; std::getline(lines, line);) {
        const auto found = line.find(opening);
        if (!line.starts_with("V:") || found == std::string::npos)
            continue;
        const auto start = found + opening.size();
        // In `V:1 name="melody"` the opening is found at 4, so the name starts at 10 and the quote
        // at 16 ends it after 6 characters. Without a closing quote the rest of the line is taken.
        names.push_back(line.substr(start, line.find('"', start) - start));
    }
    return names;
}

int shiftOf(std::string_view voice, const SongPart& part) {
    if (voice == melodyVoice)
        return part.melodyShift;
    return voice == bassVoice ? part.bassShift : part.harmonyShift;
}

} // namespace

Score::Score(const std::string& abcSource, const std::string& abc2midiOutput) {
    const auto file = readMidi(abc2midiOutput);
    require(file.has_value(), "the MIDI file cannot be read");
    m_division = file->division;

    const auto tempos = tempoChanges(*file);
    require(tempos.size() == 1, "a song has exactly one tempo");
    m_tempo = tempos.front().tempo;

    for (const MidiTrack& track : toNotes(*file).tracks) {
        Voice voice;
        for (const MidiEvent& event : track) {
            // A later patch change replaces an earlier one, so a voice keeps just its last.
            if (const auto* patch = event.as<PatchChange>())
                voice.patch = *patch;
            else if (event.as<MidiNote>())
                voice.notes.push_back(event);
        }
        // A track without notes would take up an index and push the names that follow onto the
        // wrong voices.
        if (!voice.notes.empty())
            m_voices.push_back(std::move(voice));
    }
    nameVoices(abcSource);
}

void Score::nameVoices(const std::string& abcSource) {
    const auto names = voiceNames(abcSource);
    require(!names.empty() && names.front() == melodyVoice, "the first voice is the \"melody\"");
    require(names.size() == m_voices.size(),
            "every voice has a name and notes, and chord symbols are silent (%%MIDI gchordoff)");
    // The set drops duplicates, so it is smaller than the list when a name repeats.
    require(std::set(names.begin(), names.end()).size() == names.size(), "two voices share a name");
    for (std::size_t i = 0; i < names.size(); ++i)
        m_voices[i].name = names[i];
}

MidiFile Score::partFor(Instrument instrument) const {
    MidiFile part{.division = m_division};
    part.tracks.push_back({{0, TrackName{"tempo"}}, {0, SetTempo{m_tempo}}});
    for (const Voice& voice : m_voices)
        part.tracks.push_back(trackFor(voice, instrument));
    return part;
}

MidiTrack Score::trackFor(const Voice& voice, Instrument instrument) {
    PatchChange patch = voice.patch;
    // Only the melody takes on the instrument's own program; the other voices keep the patch from
    // the MIDI file.
    if (voice.name == melodyVoice)
        patch.program = instrumentPrograms[instrument];

    // The loader must know a track's name by the time it meets the program change.
    MidiTrack track{{0, TrackName{voice.name}}, {0, patch}};
    const int shift = shiftOf(voice.name, songParts[instrument]);
    for (const MidiEvent& event : voice.notes) {
        // The constructor stores nothing but notes in a voice, so this std::get finds the type it
        // asks for.
        MidiNote note = std::get<MidiNote>(event.message);
        note.pitch += shift;
        track.push_back({event.time, note});
    }
    return track;
}

} // namespace virelle
