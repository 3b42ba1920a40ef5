#pragma once

#include "engine/io/Folders.h"
#include "music/midi/MidiFile.h"

#include <optional>
#include <string>

namespace virelle {

class Log;

/// Developer tools for preparing song files, which the developer harness runs.
///
/// An arranged file often plays its melody in the same track as its accompaniment, where the song
/// loader cannot find it. `splitTracks` moves those notes into a track of their own, guided by a
/// reference file of the same song whose track named "melody" is known. `readFingering` writes a
/// file's note lists and their statistics out as text. Both read from the resource folder and
/// write into the documents folder; what they did goes to the debug print.
///
///     MidiUtils tools(platform.folders, platform.log);
///     tools.splitTracks("fe_src.mid", "fe_ref.mid"); // "Split completed, 210 notes moved"
class MidiUtils {
public:
    /// The result of a split: the new file, or none with the reason in `report`.
    struct Split {
        std::optional<MidiFile> file;
        std::string report;
    };

    static constexpr char outputFile[] = "output.mid";

    MidiUtils(const Folders& folders, const Log& log);

    /// Writes the split file to "output.mid", replacing an earlier one, and returns the report.
    /// Nothing is written when a file cannot be read or lacks the track that the split needs.
    std::string splitTracks(const std::string& inputFile, const std::string& referenceFile) const;

    /// Writes "<file>.txt" with the file's note lists and "<file>.stats.txt" with their
    /// statistics, and says whether it could.
    bool readFingering(const std::string& file) const;

    /// The split itself, on note lists: each note of the reference's melody, in order, takes the
    /// next note of the same pitch from the input's first track with notes. The notes taken go
    /// into a new track right after it, which carries no name and no program.
    static Split splitMelody(MidiFile input, const MidiFile& reference);

private:
    std::optional<MidiFile> readNotes(const std::string& file, std::string& report) const;

    const Folders& m_folders;
    const Log& m_log;
};

} // namespace virelle
