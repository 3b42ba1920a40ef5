/*
 * Drives the previews of songs and of single tracks through the fixture's sound layer and compares
 * what the synthesizer was told. A shared song that is not on disk yet raises a request, which
 * lands in `fetches`; `finishFetch` then plays the part of the download. The track tests run the
 * clock in frames and read note times from `times`, which runs parallel to `events`.
 */
#include "SoundFixture.h"
#include "sound/SongPreview.h"
#include "sound/TrackPreview.h"
#include "support/MidiSketch.h"
#include "support/OutsideReader.h"

namespace virelle::test {
namespace {

using testing::ElementsAre;

struct PreviewTest : SoundFixture {
    PreviewTest() {
        sound.songPreview.fetchNeeded.connect(
            owner, [this](const SongFetch& fetch) { fetches.push_back(fetch); });
    }

    void preview(const std::string& id, int revision) {
        sound.songPreview.stopPreview();
        sound.songPreview.previewSong(
            {.isShared = true, .songId = id, .songPath = "Shared/x", .revision = revision}, owner,
            [this](const SongRecord&) { ++starts; });
    }

    void finishFetch() {
        // The file has to be in place before `onFetched` runs, because the preview then plays it
        // from the songs folder.
        putFile(songs / fetches.back().localName, midiOf({{.notes = {{0, 60, 9000}}}}));
        fetches.back().onFetched();
    }

    const Path songs = world.platform.folders.documents / "songs";
    std::vector<SongFetch> fetches;
    int starts = 0;
};

TEST_F(PreviewTest, ASharedSongIsFetchedOnceForEachRevision) {
    startSynthesizer();
    preview("abc", 2);
    EXPECT_EQ(starts, 0);
    finishFetch();
    EXPECT_EQ(events.back(), (SynthesizerEvent{.type = Type::PlayFile, .path = songs / "abc.mid"}));

    // The id with its extension names the same local file, so revision 2 is not requested again.
    // Revision 3 is.
    preview("abc.mid", 2);
    EXPECT_EQ(fetches.size(), 1);
    preview("abc", 3);
    ASSERT_EQ(fetches.size(), 2);
    finishFetch();
    preview("abc", 3);
    EXPECT_EQ(fetches.size(), 2);
    // One start after each of the two fetches, and one for each of the two previews that found
    // their file: 2 + 2 = 4.
    EXPECT_EQ(starts, 4);
    sound.songPreview.stopPreview();
    EXPECT_EQ(events.back().type, Type::StopFile);
}

TEST_F(PreviewTest, ASongStoppedWhileItIsFetchedStaysSilent) {
    preview("abc", 1);
    sound.songPreview.stopPreview();
    // The download still completes after the stop, and its callback must not start the song.
    finishFetch();
    EXPECT_THAT(events, testing::IsEmpty());
}

TEST_F(PreviewTest, AnIdCannotLeadOutOfTheSongsFolder) {
    preview("../Settings", 1);
    EXPECT_TRUE(fetches.empty() && events.empty());
}

TEST_F(PreviewTest, ACatalogueSongPlaysFromTheSongsFolder) {
    sound.songPreview.previewSong({.file = "ode_to_joy.rmid"}, owner);
    EXPECT_EQ(events.at(0).path, world.platform.folders.resources / "songs/ode_to_joy.rmid");
}

TEST_F(PreviewTest, ATrackPlaysAloneThroughATempoChangeAndRingsOutAfterStop) {
    const MidiTrack tempos{{0, SetTempo{500'000}}, {960, SetTempo{250'000}}};
    const Path file = putFile(
        songs / "duet.mid",
        midiOf({{"melody", 40, 0, {{0, 80}}, tempos},
                {"Harp", 46, 1, {{0, 60, 480}, {955, 62, 240}, {1430, 64, 480}, {2400, 65}}}}));
    EXPECT_FALSE(sound.trackPreview.init({.file = "missing.mid"}, "Harp"));
    ASSERT_TRUE(sound.trackPreview.init({.localPath = file}, "Harp"));
    // Both tracks' programs are sent, although only the Harp track is played.
    EXPECT_THAT(numbersOf(Type::Program), ElementsAre(40, 46));
    sound.trackPreview.play();
    runFrames(1300ms);
    sound.trackPreview.stop();
    runFrames(2s);

    // Key 80 of the other track is missing, and so is 65: tick 2400 falls at about 1750 ms, after
    // the stop at 1300 ms.
    EXPECT_THAT(numbersOf(Type::NoteOn), ElementsAre(60, 62, 64));
    std::vector<double> ends;
    for (std::size_t index = 0; index < events.size(); ++index) {
        if (events[index].type == Type::NoteOff)
            ends.push_back(times[index]);
    }
    // 480 ticks last 500 ms before tick 960 and 250 ms after it. The second note ends at tick
    // 1195, so 1000 + 235 × 250 / 480 ≈ 1122 ms. The third ends near 1495 ms, after the stop,
    // which shows that a sounding note is allowed to finish.
    EXPECT_THAT(ends, testing::Pointwise(testing::DoubleNear(11), {500, 1130, 1500}));
}

TEST_F(PreviewTest, ATrackPlaysAtTheDefaultTempoUntilTheFileSetsItsOwn) {
    const Path file = putFile(songs / "late.mid", lateTempoSong());
    ASSERT_TRUE(sound.trackPreview.init({.localPath = file}, "melody"));
    const double start = now().count();
    sound.trackPreview.play();
    runFrames(2500ms);
    sound.trackPreview.stop();

    std::vector<double> starts;
    for (std::size_t index = 0; index < events.size(); ++index) {
        if (events[index].type == Type::NoteOn)
            starts.push_back(times[index] - start);
    }
    // The preview looks at the clock once a frame.
    EXPECT_THAT(starts,
                testing::Pointwise(testing::DoubleNear(17), noteStartsByOutsideReader(file)));
}

} // namespace
} // namespace virelle::test
