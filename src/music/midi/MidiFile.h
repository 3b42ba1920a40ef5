#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace virelle {

inline constexpr int midiChannelCount = 16;
inline constexpr int midiKeyCount = 128;
/// Microseconds per quarter note, until a file says otherwise.
inline constexpr int defaultMidiTempo = 500'000;

/// A whole note, which `toNotes` makes of a NoteOn and its NoteOff.
struct MidiNote {
    double duration = 0;
    int channel = 0;
    int pitch = 0;
    int velocity = 0;
};

/// With velocity 0 it ends a note.
struct NoteOn {
    int channel = 0;
    int pitch = 0;
    int velocity = 0;
};

struct NoteOff {
    int channel = 0;
    int pitch = 0;
    int velocity = 0;
};

struct PatchChange {
    int channel = 0;
    int program = 0;
};

struct TrackName {
    std::string text;
};

struct SetTempo {
    /// Microseconds per quarter note.
    int tempo = defaultMidiTempo;
};

/// Any other channel message or a system-exclusive one, kept as it came.
struct RawMessage {
    std::uint8_t status = 0;
    std::string data;
};

/// Any other meta event, kept as it came.
struct MetaEvent {
    static constexpr std::uint8_t endOfTrack = 0x2F;

    std::uint8_t type = 0;
    std::string data;
};

struct MidiEvent {
    using Message = std::variant<MidiNote, NoteOn, NoteOff, PatchChange, TrackName, SetTempo,
                                 RawMessage, MetaEvent>;

    /// Ticks from the start of the song.
    double time = 0;
    Message message;

    /// The message, when it is of that kind: `if (auto* note = event.as<MidiNote>())`.
    template <typename Kind>
    const Kind* as() const {
        return std::get_if<Kind>(&message);
    }
    template <typename Kind>
    Kind* as() {
        return std::get_if<Kind>(&message);
    }
};

using MidiTrack = std::vector<MidiEvent>;

/// The content of a Standard MIDI File. As read, its tracks are event lists (NoteOn and NoteOff);
/// after `toNotes` they are note lists (MidiNote). The writer takes either.
struct MidiFile {
    /// Ticks per quarter note.
    int division = 1000;
    std::vector<MidiTrack> tracks;
};

} // namespace virelle
