/*
 * Renders a MIDI file as plain text, either event by event or as a summary of each track. Both
 * forms share one frame, which prints the division and numbers the tracks from 1, and differ only
 * in the function it calls for a track's body. The summary counts finished notes, so it needs
 * lists that have been through `toNotes`.
 */
#include "music/midi/MidiDump.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace virelle {
namespace {

/// Writes one event as its name, its time and its fields.
struct EventPrinter {
    std::ostream& out;
    double time;

    void operator()(const MidiNote& note) const {
        line("note", note.duration, note.channel, note.pitch, note.velocity);
    }
    void operator()(const NoteOn& on) const { line("note_on", on.channel, on.pitch, on.velocity); }
    void operator()(const NoteOff& off) const {
        line("note_off", off.channel, off.pitch, off.velocity);
    }
    void operator()(const PatchChange& change) const {
        line("patch_change", change.channel, change.program);
    }
    void operator()(const TrackName& name) const { line("track_name", name.text); }
    void operator()(const SetTempo& change) const { line("set_tempo", change.tempo); }
    void operator()(const RawMessage& message) const {
        // The status is widened to int because a stream prints an 8-bit integer as a character.
        line("message", int{message.status}, numbers(message.data));
    }
    void operator()(const MetaEvent& event) const {
        line("meta", int{event.type}, numbers(event.data));
    }

    // The fold puts a comma before each field, so a NoteOn at time 480 reads "note_on, 480, 0, 60,
    // 100".
    template <typename... Fields>
    void line(const char* name, const Fields&... fields) const {
        out << name << ", " << time;
        ((out << ", " << fields), ...);
        out << '\n';
    }

    static std::string numbers(const std::string& data) {
        std::string text;
        for (const char byte : data)
            text += ' ' + std::to_string(static_cast<std::uint8_t>(byte));
        return '[' + text + " ]";
    }
};

void printSet(std::ostream& out, const char* label, const std::set<int>& values) {
    out << label << ':';
    for (const int value : values)
        out << ' ' << value;
    out << '\n';
}

void printEvents(std::ostream& out, const MidiTrack& track) {
    // The visit compiles only while the printer accepts every kind of message, so a new kind needs
    // its own overload.
    for (const MidiEvent& event : track)
        std::visit(EventPrinter{out, event.time}, event.message);
}

void printStatistics(std::ostream& out, const MidiTrack& track) {
    std::set<int> pitches;
    std::set<int> channels;
    std::set<int> programs;
    int noteCount = 0;
    double end = 0;
    for (const MidiEvent& event : track) {
        if (const auto* note = event.as<MidiNote>()) {
            ++noteCount;
            pitches.insert(note->pitch);
            channels.insert(note->channel);
            // The last note to start need not be the last to end, hence the maximum. Events that
            // are not notes do not extend it.
            end = std::max(end, event.time + note->duration);
        } else if (const auto* change = event.as<PatchChange>()) {
            programs.insert(change->program);
        }
    }
    out << "notes: " << noteCount << "\nticks: " << end << '\n';
    printSet(out, "pitches", pitches);
    printSet(out, "channels", channels);
    printSet(out, "programs", programs);
}

std::string describeTracks(const MidiFile& file, void (*print)(std::ostream&, const MidiTrack&)) {
    std::ostringstream out;
    // The default of six digits would print a time of 1234567 as 1.23457e+06.
    out.precision(12);
    out << "division: " << file.division << '\n';
    int number = 0;
    for (const MidiTrack& track : file.tracks) {
        out << "\ntrack " << ++number << '\n';
        print(out, track);
    }
    return out.str();
}

} // namespace

std::string describeEvents(const MidiFile& file) {
    return describeTracks(file, printEvents);
}

std::string describeStatistics(const MidiFile& notes) {
    return describeTracks(notes, printStatistics);
}

} // namespace virelle
