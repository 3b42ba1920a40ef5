/*
 * Reads MIDI files from the resource folder as note lists, then either splits a melody out of one
 * or writes the lists out as text. Splitting goes through a static step that works on note lists
 * alone, so files are touched only before and after it. Failures travel back as report text, which
 * ends up in the debug log.
 */
#include "music/MidiUtils.h"

#include "engine/system/Log.h"
#include "music/midi/MidiConversions.h"
#include "music/midi/MidiDump.h"
#include "music/midi/MidiReader.h"
#include "music/midi/MidiWriter.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr std::string_view melodyTrackName = "melody";

bool hasNotes(const MidiTrack& track) {
    return std::ranges::any_of(track, [](const MidiEvent& event) { return event.as<MidiNote>(); });
}

// The whole text must be equal, so "Melody" or "melody 2" does not count.
bool isNamedMelody(const MidiTrack& track) {
    return std::ranges::any_of(track, [](const MidiEvent& event) {
        const auto* name = event.as<TrackName>();
        return name && name->text == melodyTrackName;
    });
}

/// Takes each reference note's match out of `main`, in order, and returns the notes taken. A note
/// without a match further on is skipped, and the search goes on from where it was.
MidiTrack takeMatches(MidiTrack& main, const MidiTrack& melody) {
    // Matches are only marked during the search, so the indexes that the cursor relies on stay
    // valid; the track is rebuilt afterwards.
    std::vector<bool> taken(main.size(), false);
    MidiTrack moved;
    std::size_t cursor = 0;
    for (const MidiEvent& wanted : melody) {
        const auto* note = wanted.as<MidiNote>();
        if (!note)
            continue;
        // With pitches 60, 64, 60, 67 in the track and 64, 60 wanted, this takes positions 1 and
        // 2, and the first 60 stays. Wanting 67 first would move the cursor to 4, past the end,
        // and a 64 after it would find nothing. A failed search leaves the cursor alone.
        for (std::size_t i = cursor; i < main.size(); ++i) {
            const auto* candidate = main[i].as<MidiNote>();
            if (candidate && candidate->pitch == note->pitch) {
                moved.push_back(main[i]);
                taken[i] = true;
                cursor = i + 1;
                break;
            }
        }
    }
    MidiTrack kept;
    for (std::size_t i = 0; i < main.size(); ++i) {
        if (!taken[i])
            kept.push_back(std::move(main[i]));
    }
    main = std::move(kept);
    return moved;
}

} // namespace

MidiUtils::MidiUtils(const Folders& folders, const Log& log) : m_folders(folders), m_log(log) {}

MidiUtils::Split MidiUtils::splitMelody(MidiFile input, const MidiFile& reference) {
    const auto melody = std::ranges::find_if(reference.tracks, isNamedMelody);
    if (melody == reference.tracks.end())
        return {.report = "Reference file has no melody track"};
    const auto main = std::ranges::find_if(input.tracks, hasNotes);
    if (main == input.tracks.end())
        return {.report = "Input file has no main track"};

    MidiTrack moved = takeMatches(*main, *melody);
    // The count has to be read before the notes are moved into the new track.
    const std::string report = "Split completed, " + std::to_string(moved.size()) + " notes moved";
    // The iterator still holds here, because taking the matches changed the contents of that track
    // and not the list of tracks.
    input.tracks.insert(main + 1, std::move(moved));
    return {.file = std::move(input), .report = report};
}

std::string MidiUtils::splitTracks(const std::string& inputFile,
                                   const std::string& referenceFile) const {
    std::string report;
    const auto input = readNotes(inputFile, report);
    // The reference is read only once the input has been, so the report names the first file that
    // failed.
    const auto reference = input ? readNotes(referenceFile, report) : std::nullopt;
    if (input && reference) {
        Split split = splitMelody(*input, *reference);
        report = split.report;
        const Path output = m_folders.documents / outputFile;
        if (split.file) {
            // A failed write replaces the success report, so the caller does not read of a split
            // that was never stored.
            if (const auto error = writeFileAtomically(output, writeMidi(*split.file)))
                report = "Cannot write file " + output.string() + ": " + error.message();
        }
    }
    m_log.debug(report);
    return report;
}

bool MidiUtils::readFingering(const std::string& file) const {
    std::string report;
    const auto notes = readNotes(file, report);
    if (!notes) {
        m_log.debug(report);
        return false;
    }
    const Path documents = m_folders.documents;
    const auto notesError =
        writeFileAtomically(documents / (file + ".txt"), describeEvents(*notes));
    // Tried even if the first write failed, so one list may exist although the result is false.
    const auto statsError =
        writeFileAtomically(documents / (file + ".stats.txt"), describeStatistics(*notes));
    if (notesError || statsError)
        m_log.debug("Cannot write the note lists of " + file);
    return !notesError && !statsError;
}

std::optional<MidiFile> MidiUtils::readNotes(const std::string& file, std::string& report) const {
    const Path path = m_folders.resources / file;
    // A name that could leave the resource folder opens nothing.
    const auto bytes = isSafePathComponent(file) ? readFile(path) : std::nullopt;
    // An unsafe name, an unreadable file and bytes that are not valid MIDI all end in the same
    // report.
    const auto events = bytes ? readMidi(*bytes) : std::nullopt;
    if (!events) {
        report = "Cannot open file " + path.string();
        return std::nullopt;
    }
    return toNotes(*events);
}

} // namespace virelle
