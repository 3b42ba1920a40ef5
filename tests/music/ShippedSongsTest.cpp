/*
 * Loads each song of the catalogue for each instrument and checks that the result can be played
 * and sounds as its record claims. A record is first rewritten so that the loader sees the
 * instrument's own file. The loaded song then passes through three helpers, for tracks, for range
 * and length, and for key. The helpers read the first note of steps and the last step, so the test
 * makes sure beforehand that there is a melody.
 */
#include "music/Instrument.h"
#include "music/SongData.h"
#include "music/SongLoader.h"
#include "support/TestPlatform.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>
#include <set>

namespace virelle {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::AnyOf;
using testing::Ge;
using testing::Le;
using testing::Not;

// Indexed by instrument in the order violin, viola, cello. Each range spans 27 semitones, such as
// 55 to 82, and starts at the lowest open string.
constexpr PerInstrument<int> lowestPitch{55, 48, 36};
constexpr PerInstrument<int> highestPitch{82, 75, 63};

/// The record with one instrument's file and key in the violin's place.
SongRecord partOf(const SongRecord& song, Instrument instrument) {
    // The three parts are built whichever is asked for, so a song without a viola or cello file
    // throws here.
    const PerInstrument<SongRecord> parts{
        song,
        {.file = song.viola.value(), .chordType = song.chordViola, .scaleType = song.scaleViola},
        {.file = song.cello.value(), .chordType = song.chordCello, .scaleType = song.scaleCello},
    };
    return parts[instrument];
}

int pitchClassOf(const std::string& root) {
    // The position in the text is the pitch class, with blanks where the sharps lie: F is at 5, so
    // "F#" gives 6.
    return static_cast<int>(std::string_view("C D EF G A B").find(root.front())) +
           (root.ends_with('#') ? 1 : 0);
}

void expectTracksInOrder(const LoadedSong& song, Instrument instrument) {
    std::set<int> channels;
    for (const auto& [name, track] : song.track_data) {
        EXPECT_EQ(track.isMelody, name.find("melody") != std::string::npos) << name;
        // insert() reports false in second when the channel was already there.
        EXPECT_TRUE(channels.insert(track.channel).second) << name << " shares a channel";
        // The one is for drums, the other for the player's own notes.
        EXPECT_THAT(track.channel, Not(AnyOf(9, 15))) << name;
    }
    EXPECT_EQ(song.track_data.at("melody").id, instrumentPrograms[instrument]);
}

void expectPlayable(const LoadedSong& song, Instrument instrument) {
    for (const MelodyStep& step : song.melody) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(step.notes.size(), 1u) << "step " << step.index;
        ASSERT_THAT(step.notes.front().pitch,
                    AllOf(Ge(lowestPitch[instrument]), Le(highestPitch[instrument])));
    }
    EXPECT_TRUE(song.firstSection && !song.firstSection->empty()) << "no introduction";

    // One tempo for the whole song is what allows the conversion below to use a single value.
    ASSERT_EQ(song.tempo_events.size(), 1u);
    const SongNote& last = song.melody.back().notes.front();
    EXPECT_THAT(song.ticksToTime(last.start + last.duration, song.tempo_events.front().tempo),
                AllOf(Ge(25s), Le(3min)));
}

/// A song is in a key when its bass ends on the root and its melody keeps mostly to the scale,
/// with more of the scale's own third than of the other.
void expectInKey(const LoadedSong& song, int root, bool minor) {
    // The distance above the root within an octave: for root 9 (A), pitch 60 gives 51 % 12 = 3,
    // the minor third.
    const auto degreeOf = [root](const SongNote& note) { return (note.pitch - root) % 12; };
    std::array<double, 12> timeOnDegree{};
    std::optional<int> lastBassDegree;
    for (const MelodyStep& step : song.melody) {
        timeOnDegree[degreeOf(step.notes.front())] += step.notes.front().duration;
        for (const SongNote& note : step.accompaniment) {
            // Each bass note replaces the one before, so the last one remains. Without a bass the
            // optional stays empty and the comparison with 0 fails.
            if (note.trackName == "bass")
                lastBassDegree = degreeOf(note);
        }
    }
    EXPECT_EQ(lastBassDegree, 0);
    // Degree 3 is the minor third and 4 the major one. The longer total time decides, not the
    // number of notes.
    EXPECT_EQ(timeOnDegree[3] > timeOnDegree[4], minor);

    double inScale = 0;
    for (int degree : minor ? std::array{0, 2, 3, 5, 7, 8, 10} : std::array{0, 2, 4, 5, 7, 9, 11})
        inScale += timeOnDegree[degree];
    // More than 70 percent of the melody's time must lie on the scale, which leaves room for
    // passing notes.
    EXPECT_GT(inScale / std::reduce(timeOnDegree.begin(), timeOnDegree.end()), 0.7);
}

class ShippedSongs : public testing::TestWithParam<Instrument> {};

TEST_P(ShippedSongs, LoadLieInRangeAndAgreeWithTheirKeys) {
    const test::TestPlatform platform;
    const SongLoader loader(platform.folders.resources);
    const SongData catalogue;
    for (const SongRecord& row : catalogue.songs()) {
        const SongRecord part = partOf(row, GetParam());
        SCOPED_TRACE(part.file);
        const auto [song, message, violinTracks] = loader.loadSongFromMIDI(part);
        ASSERT_TRUE(song) << message;
        // Stops before the helpers, which call back() on the melody and divide by its total time.
        ASSERT_FALSE(song->melody.empty());

        expectTracksInOrder(*song, GetParam());
        expectPlayable(*song, GetParam());
        expectInKey(*song, pitchClassOf(part.chordType.value()), part.scaleType == "minor");
    }
}

INSTANTIATE_TEST_SUITE_P(EachInstrument, ShippedSongs, testing::ValuesIn(allInstruments));

} // namespace
} // namespace virelle
