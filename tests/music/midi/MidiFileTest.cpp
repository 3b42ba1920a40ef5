/*
 * Builds small MIDI files as bytes, reads them with readMidi and compares the events, or the notes
 * that toNotes pairs from them, with values worked out by hand. The writer is checked the other
 * way round, from events to exact bytes. The last test needs the midicsv program and two folders
 * of installed music, and compares the reader's note messages with that program's.
 */
#include "engine/io/Files.h"
#include "music/midi/MidiConversions.h"
#include "music/midi/MidiReader.h"
#include "music/midi/MidiText.h"
#include "music/midi/MidiWriter.h"
#include "support/MidiSketch.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <sstream>

namespace virelle::test {
namespace {

using testing::ElementsAre;

// Reads numbers in hex up to the first text that is none, so "81 0" gives the two bytes 81 and 00.
std::string bytesOf(const std::string& hex) {
    std::istringstream numbers(hex);
    std::string bytes;
    for (int byte = 0; numbers >> std::hex >> byte;)
        bytes += static_cast<char>(byte);
    return bytes;
}

// Format 1 with two tracks, whatever chunks follow; the default division 00 60 is 96 ticks a
// quarter note.
std::string header(const std::string& division = "00 60") {
    return "MThd" + bytesOf("0 0 0 6 0 1 0 2 " + division);
}

// Just the lowest byte of the length is computed, so a body must stay below 256 bytes.
std::string chunk(const std::string& type, const std::string& hex) {
    const std::string body = bytesOf(hex);
    return type + bytesOf("0 0 0") + static_cast<char>(body.size()) + body;
}

/// Start, duration and pitch.
using Note = std::array<double, 3>;

std::vector<Note> notesOf(const MidiFile& events, std::size_t track = 0) {
    std::vector<Note> notes;
    // Kept in a variable because the loop runs over a part of it, which must outlive the loop's
    // header.
    const MidiFile noteLists = toNotes(events);
    for (const MidiEvent& event : noteLists.tracks.at(track)) {
        if (const auto* note = event.as<MidiNote>())
            notes.push_back({event.time, note->duration, static_cast<double>(note->pitch)});
    }
    return notes;
}

TEST(MidiReader, ReadsRunningStatusAndPassesOverWhatItDoesNotKnow) {
    // The note-on 90 still holds after the unknown meta event FF 60, so 5 3E 40 starts key 62 at
    // tick 5. A velocity of 0 ends key 60 at tick 10. The delta 81 0 is 128, which puts the end of
    // the track at 138 and gives the open note 138 - 5 = 133 ticks.
    const auto file = readMidi(header() + chunk("XFIH", "1 2 3") +
                               chunk("MTrk", "0 F0 3 7E 7F F7   0 90 3C 40   0 FF 60 1 7   "
                                             "5 3E 40   5 3C 0   0 D0 10   81 0 FF 2F 0"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->division, 96);
    // The second note is never ended, and lasts to the end of the track.
    EXPECT_THAT(notesOf(*file), ElementsAre(Note{0, 10, 60}, Note{5, 133, 62}));
}

TEST(MidiReader, EndsOverlappingNotesOfOneKeyOldestFirst) {
    // The note-ons fall at ticks 0 and 2, the ends at 5, 9 and 10. The end at 5 closes the note
    // from 0, the one at 9 the note from 2, and the one at 10 finds none open and adds nothing.
    const auto file =
        readMidi(header() + chunk("MTrk", "0 90 3C 40  2 3C 40  3 3C 0  4 3C 0  1 3C 0"));
    EXPECT_THAT(notesOf(*file), ElementsAre(Note{0, 5, 60}, Note{2, 7, 60}));
}

TEST(MidiReader, ReadsACutOffTrackAsFarAsItIsWhole) {
    const std::string whole = header() + chunk("MTrk", "0 90 3C 40  81 0 80 3C 0  0 FF 3 2 41 42");
    const std::size_t bodyStart = header().size() + 8;
    for (std::size_t length = 0; bodyStart + length <= whole.size(); ++length) {
        // The events take 4, 5 and 6 bytes, so they are whole from 4, 9 and 15 bytes on. The chunk
        // still declares all 15 while the text is cut shorter.
        const std::size_t wholeEvents = (length >= 4) + (length >= 9) + (length >= 15);
        EXPECT_EQ(readMidi(whole.substr(0, bodyStart + length))->tracks.at(0).size(), wholeEvents)
            << length;
    }
}

TEST(MidiReader, ReadsOtherBytesAsOneEmptyTrack) {
    for (const char* bytes : {"", "MThd", "Dear diary, today I practised."}) {
        const auto file = readMidi(bytes);
        EXPECT_EQ(file->division, 1000);
        EXPECT_THAT(file->tracks, ElementsAre(testing::IsEmpty()));
    }
}

TEST(MidiReader, RefusesAFileWhoseTicksHaveNoLength) {
    // In turn: a division of 0, a division in the frame-based form (its high bit is set), and a
    // tempo of 0 microseconds a quarter note.
    EXPECT_FALSE(readMidi(header("0 0") + chunk("MTrk", "")));
    EXPECT_FALSE(readMidi(header("E7 28") + chunk("MTrk", "")));
    EXPECT_FALSE(readMidi(header() + chunk("MTrk", "0 FF 51 3 0 0 0")));
}

TEST(MidiText, WhatIsNoUtf8ReadsAsWindows1252) {
    // One bad byte makes the whole text read as Windows-1252, as the last case shows. The five
    // bytes to which that code page gives no character become U+FFFD. The split literal keeps the
    // e after \xDF from being read as a hex digit.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Violin 1", "Violin 1"},
        {"Spår 1", "Spår 1"},
        {"Sp\xE5r 1", "Spår 1"},
        {"Fl\xF6te & F\xFC\xDF"
         "e",
         "Flöte & Füße"},
        {"\x80 \x8A\x9F \x93solo\x94 \x85", "€ ŠŸ “solo” …"},
        {"\x81\x8D\x8F\x90\x9D", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        // Overlong slashes, an encoded surrogate and a cut-off sequence are no UTF-8.
        {"a\xC0\xAF", "aÀ¯"},
        {"\xE0\x80\xAF", "à€¯"},
        {"\xED\xA0\x80", "í\u00A0€"},
        {"\xE6\x97", "æ—"},
        {"\xF8\x90\x80\x80", "ø\uFFFD€€"},
        {"日本\xFF", "æ—¥æœ¬ÿ"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(utf8OrWindows1252(bytes), text) << bytes;
}

TEST(MidiConversions, MillisecondsFollowTheTempoChangesOfAnyTrack) {
    // A quarter note has 480 ticks and lasts 500 ms until tick 960, then 250 ms. The first note
    // spans 480 ticks on each side of the change: 500 + 250 = 750. The second starts at 1000 + 2 *
    // 250 = 1500.
    const auto file = readMidi(midiOf({{.notes = {{480, 60, 960}, {1920, 62, 480}}},
                                       {.otherEvents = {{960, SetTempo{250'000}}}}}));
    const auto near = [](const Note& note) {
        return testing::Pointwise(testing::DoubleNear(1e-6), note);
    };
    EXPECT_THAT(notesOf(toMilliseconds(*file)),
                ElementsAre(near({500, 750, 60}), near({1500, 250, 62})));
}

TEST(MidiWriter, WritesARecordingByteForByte) {
    const MidiTrack take{{0, TrackName{"melody_41"}},
                         {0, PatchChange{1, 40}},
                         {0, SetTempo{980'456}},
                         {97.75, MidiNote{48.75, 1, 69, 80}},
                         {98.5, MidiNote{48, 1, 76, 80}}};
    // Each gap between messages is cut to whole ticks by itself: 97.75 gives 61 hex, the 0.75 to
    // the next note gives 0, and the 48 from 98.5 to the shared end at 146.5 gives 30 hex. A
    // repeated status byte is left out.
    EXPECT_EQ(writeMidi({.division = 96, .tracks = {take, {}}}),
              header() +
                  chunk("MTrk",
                        "0 FF 3 9 6D 65 6C 6F 64 79 5F 34 31   0 C1 28   0 FF 51 3 0E F5 E8 "
                        "61 91 45 50   0 4C 50   30 81 45 50   0 4C 50   0 FF 2F 0") +
                  chunk("MTrk", "0 FF 2F 0"));
    // A file without tracks is written as format 0 with one empty track and division 1000, which
    // is also what the reader makes of bytes that are no MIDI.
    EXPECT_EQ(writeMidi({}), "MThd" + bytesOf("0 0 0 6 0 0 0 1 3 E8") + chunk("MTrk", "0 FF 2F 0"));
}

/// Track, tick, whether it is a note-on, channel, key and velocity.
using KeyMessage = std::array<int, 6>;

std::vector<KeyMessage> keyMessagesOf(const MidiFile& file) {
    std::vector<KeyMessage> messages;
    int number = 0;
    for (const MidiTrack& track : file.tracks) {
        // Counted up before use, as midicsv numbers tracks from 1.
        ++number;
        for (const MidiEvent& event : track) {
            const auto tick = static_cast<int>(event.time);
            if (const auto* on = event.as<NoteOn>())
                messages.push_back({number, tick, true, on->channel, on->pitch, on->velocity});
            else if (const auto* off = event.as<NoteOff>())
                messages.push_back({number, tick, false, off->channel, off->pitch, off->velocity});
        }
    }
    return messages;
}

std::vector<KeyMessage> keyMessagesByMidicsv(const Path& path) {
    std::vector<KeyMessage> messages;
    FILE* lines = popen(("midicsv '" + path.string() + "'").c_str(), "r");
    for (std::array<char, 256> line{}; std::fgets(line.data(), line.size(), lines);) {
        // The names refer into the new element, which is dropped again unless all six fields
        // match. The set [onf] takes both "on" and "off", and the second letter tells them apart.
        auto& [track, tick, isOn, channel, key, velocity] = messages.emplace_back();
        std::array<char, 4> kind{};
        if (std::sscanf(line.data(), "%d, %d, Note_%3[onf]_c, %d, %d, %d", &track, &tick,
                        kind.data(), &channel, &key, &velocity) == 6)
            isOn = kind[1] == 'n';
        else
            messages.pop_back();
    }
    pclose(lines);
    return messages;
}

TEST(MidiReader, AgreesWithMidicsvOnEveryNoteOfOtherPeoplesFiles) {
    int fileCount = 0;
    for (const char* folder :
         {"/usr/share/games/openttd/baseset/openmsx", "/usr/share/planetblupi/music"}) {
        for (const FolderEntry& entry : listFolder(folder)) {
            if (entry.path.extension() != ".mid")
                continue;
            SCOPED_TRACE(entry.name);
            ++fileCount;
            const auto file = readMidi(readFile(entry.path).value());
            ASSERT_TRUE(file);
            const auto expected = keyMessagesByMidicsv(entry.path);
            EXPECT_FALSE(expected.empty());
            // Compared as a bool, so that a mismatch does not print two long lists.
            EXPECT_TRUE(keyMessagesOf(*file) == expected);
        }
    }
    // Without this the test would pass on folders that hold no music.
    EXPECT_GE(fileCount, 30);
}

} // namespace
} // namespace virelle::test
