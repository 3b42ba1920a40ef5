/*
 * Tests the separation of a melody from a track it was merged into, using a reference file that
 * still has the melody on its own. The first tests call splitMelody on small files built from
 * sketches, so each rule is visible in a few notes. The fixture then runs the same work through
 * MidiUtils on real files, with a test platform supplying the folders and the log, and reads the
 * results back from the documents folder. The helpers reduce a track to its notes, because raw
 * tracks also carry other events.
 */
#include "music/MidiUtils.h"

#include "music/midi/MidiConversions.h"
#include "music/midi/MidiReader.h"
#include "support/MidiSketch.h"
#include "support/TestPlatform.h"

#include <gmock/gmock.h>

namespace virelle {
namespace {

using test::TrackSketch;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Goes through real MIDI bytes and back, so the input has the same form as a file from disk.
// Sketches that do not parse make value() throw.
MidiFile notesOf(const std::vector<TrackSketch>& tracks) {
    return toNotes(readMidi(test::midiOf(tracks)).value());
}

std::vector<int> pitchesOf(const MidiTrack& track) {
    std::vector<int> pitches;
    for (const MidiEvent& event : track) {
        // Skips events that are not notes, such as names and program changes.
        if (const auto* note = event.as<MidiNote>())
            pitches.push_back(note->pitch);
    }
    return pitches;
}

/// Each note as (start, pitch), to compare tracks of two files.
std::vector<std::pair<double, int>> notesIn(const MidiTrack& track) {
    std::vector<std::pair<double, int>> notes;
    for (const MidiEvent& event : track) {
        if (const auto* note = event.as<MidiNote>())
            notes.emplace_back(event.time, note->pitch);
    }
    return notes;
}

// Spaces the notes 100 ticks apart, so the order of the list is the order in time: the third pitch
// starts at 200.
std::vector<TrackSketch::Note> melodyOf(const std::vector<int>& pitches) {
    std::vector<TrackSketch::Note> notes;
    for (std::size_t i = 0; i < pitches.size(); ++i)
        notes.push_back({.start = 100.0 * static_cast<double>(i), .pitch = pitches[i]});
    return notes;
}

// Pitches only. The notes of main end up either in moved or in left, each in their old order.
struct SplitCase {
    std::vector<int> reference;
    std::vector<int> main;
    std::vector<int> moved;
    std::vector<int> left;
};

// Runs one table row at a time through the test below.
class MidiSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(MidiSplit, TakesEachReferenceNoteFromTheMainTrackInOrder) {
    const SplitCase& c = GetParam();
    const MidiFile reference = notesOf({{"tempo"}, {"melody", 40, 0, melodyOf(c.reference)}});
    // Only the piano has notes, so it is the main track. The empty tracks on both sides show that
    // their places are respected.
    const MidiFile input = notesOf({{"tempo"}, {"piano", 0, 2, melodyOf(c.main)}, {"bass", 32}});

    const auto split = MidiUtils::splitMelody(input, reference);

    ASSERT_TRUE(split.file);
    EXPECT_EQ(split.report, "Split completed, " + std::to_string(c.moved.size()) + " notes moved");
    const auto& tracks = split.file->tracks;
    // Three input tracks and the new one. The new track goes right behind the main track, which
    // moves the bass from 2 to 3.
    ASSERT_EQ(tracks.size(), 4);
    EXPECT_EQ(pitchesOf(tracks[1]), c.left);
    EXPECT_EQ(pitchesOf(tracks[2]), c.moved);
    EXPECT_EQ(tracks[2].size(), c.moved.size()) << "the new track holds nothing but notes";
    EXPECT_EQ(tracks[3].size(), input.tracks[2].size()) << "the tracks after it stay";
}

// In the first row 60 is taken, then the search for 62 passes over 67, which stays behind. A
// search goes only forward from the last match, and a reference note without a match leaves that
// position alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidiSplit,
    testing::Values(SplitCase{{60, 62, 64}, {60, 67, 62, 64}, {60, 62, 64}, {67}},
                    // F is nowhere after C, so the search for D still starts right after C.
                    SplitCase{{60, 65, 62}, {60, 62, 62}, {60, 62}, {62}},
                    // Once E is taken, the C before it can no longer be reached.
                    SplitCase{{64, 60}, {60, 64}, {64}, {60}}, SplitCase{{}, {60}, {}, {60}}));

TEST(MidiSplit, CopiesAMovedNoteWithAllItsFields) {
    // The reference note starts at 0 and its match at 240, so the match depends on pitch and
    // order, not on time.
    const MidiFile reference = notesOf({{"melody", 40, 0, {{0, 69}}}});
    const MidiFile input = notesOf({{"piano", 0, 5, {{0, 48, 40}, {240, 69, 960}}}});

    const auto split = MidiUtils::splitMelody(input, reference);

    ASSERT_TRUE(split.file);
    // This input has no tempo track, so the main track is 0 and the new one is 1.
    const MidiEvent& moved = split.file->tracks.at(1).at(0);
    EXPECT_EQ(moved.time, 240);
    const auto& note = std::get<MidiNote>(moved.message);
    EXPECT_EQ(note.duration, 960);
    EXPECT_EQ(note.channel, 5);
    EXPECT_EQ(note.velocity, 100);
}

TEST(MidiSplit, RefusesFilesWithoutTheTracksItNeeds) {
    const MidiFile noMelody = notesOf({{"piano", 0, 0, {{0, 60}}}});
    const MidiFile noNotes = notesOf({{"melody", 40}});
    EXPECT_EQ(MidiUtils::splitMelody(noMelody, noMelody).report,
              "Reference file has no melody track");
    EXPECT_FALSE(MidiUtils::splitMelody(noMelody, noMelody).file);
    // A melody that is only a name in another track does not count: the name must be exact.
    EXPECT_EQ(MidiUtils::splitMelody(noMelody, notesOf({{"melody 2", 40, 0, {{0}}}})).report,
              "Reference file has no melody track");
    // A melody track without notes is accepted as a reference, so the check gets as far as the
    // input, where no track has a note.
    EXPECT_EQ(MidiUtils::splitMelody(noNotes, noNotes).report, "Input file has no main track");
}

// Gives each test its own platform and a MidiUtils working in that platform's folders.
class MidiUtilsFiles : public testing::Test {
protected:
    test::TestPlatform platform;
    // Has to follow platform, since members are built in the order of declaration and this one
    // takes its folders and log.
    MidiUtils tools{platform.folders, platform.log};
    Path output = platform.folders.documents / MidiUtils::outputFile;
};

TEST_F(MidiUtilsFiles, SplitsTheShippedArrangementBackIntoItsMelody) {
    const MidiFile reference =
        toNotes(readMidi(readFile(platform.folders.resources / "fe_ref.mid").value()).value());
    const MidiFile arranged =
        toNotes(readMidi(readFile(platform.folders.resources / "fe_src.mid").value()).value());
    const MidiTrack& melody = reference.tracks.at(1);
    const MidiTrack& bass = reference.tracks.at(2);
    const std::size_t melodyNotes = notesIn(melody).size();
    // Keeps the comparison from passing on an empty or nearly empty melody.
    ASSERT_GT(melodyNotes, 100);
    ASSERT_EQ(arranged.tracks.size(), reference.tracks.size() - 1) << "the melody is merged";

    EXPECT_EQ(tools.splitTracks("fe_src.mid", "fe_ref.mid"),
              "Split completed, " + std::to_string(melodyNotes) + " notes moved");

    const MidiFile split = toNotes(readMidi(readFile(output).value()).value());
    ASSERT_EQ(split.tracks.size(), reference.tracks.size());
    // The order differs from the reference, where the melody is 1 and the bass 2: here the
    // remainder keeps the place of the merged track and the extracted melody comes after it.
    EXPECT_THAT(notesIn(split.tracks[1]), ElementsAreArray(notesIn(bass)));
    EXPECT_THAT(notesIn(split.tracks[2]), ElementsAreArray(notesIn(melody)));
    EXPECT_THAT(notesIn(split.tracks[3]), ElementsAreArray(notesIn(reference.tracks[3])));
}

TEST_F(MidiUtilsFiles, WritesNothingWhenAFileCannotBeOpened) {
    // The call returns something that is false on success. The text written here lets the last
    // expectation notice any later write.
    ASSERT_FALSE(writeFileAtomically(output, "earlier"));
    const Path missing = platform.folders.resources / "missing.mid";
    EXPECT_EQ(tools.splitTracks("missing.mid", "fe_ref.mid"),
              "Cannot open file " + missing.string());
    // A name that leads out of the resources folder gives the same answer as a missing file, with
    // the path as it was joined.
    EXPECT_EQ(tools.splitTracks("fe_src.mid", "../fe_ref.mid"),
              "Cannot open file " + (platform.folders.resources / "../fe_ref.mid").string());
    // The files are swapped: the arrangement has its melody merged, so it cannot serve as the
    // reference.
    EXPECT_EQ(tools.splitTracks("fe_ref.mid", "fe_src.mid"), "Reference file has no melody track");
    EXPECT_EQ(readFile(output), "earlier");
}

TEST_F(MidiUtilsFiles, DumpsTheNoteListsAndTheirStatistics) {
    // Writes two files named after the input, one with the notes and one with the statistics.
    ASSERT_TRUE(tools.readFingering("fe_ref.mid"));
    const auto notes = readFile(platform.folders.documents / "fe_ref.mid.txt");
    const auto statistics = readFile(platform.folders.documents / "fe_ref.mid.stats.txt");
    ASSERT_TRUE(notes && statistics);
    EXPECT_THAT(*notes, testing::HasSubstr("melody"));
    EXPECT_FALSE(statistics->empty());
    EXPECT_FALSE(tools.readFingering("missing.mid"));
}

} // namespace
} // namespace virelle
