#pragma once

#include <filesystem>

namespace virelle {

/// Something that the app told the synthesizer to do. The notes inside a MIDI file are not told.
struct SynthesizerEvent {
    enum class Type { NoteOn, NoteOff, Control, Program, PlayFile, StopFile, LoadSoundFont };

    Type type = Type::NoteOn;
    int channel = 0;
    /// The key, the controller or the program.
    int number = 0;
    /// The velocity, or the controller's value.
    int value = 0;
    std::filesystem::path path;

    bool operator==(const SynthesizerEvent&) const = default;
};

} // namespace virelle
