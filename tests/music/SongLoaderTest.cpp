/*
 * Describes how a MIDI file becomes a LoadedSong. Most tests build the bytes from track sketches
 * and load them from memory; the last two use files in a temporary folder, for error messages and
 * the search for a file. Loading picks one track as the melody, groups its notes into steps, and
 * hands the other tracks' notes to those steps as accompaniment. Program and tempo changes are
 * gathered into lists of their own. The listing of tracks has its own rules for counting and for
 * messages, which are checked next to those of loading.
 */
#include "music/SongLoader.h"

#include "support/MidiSketch.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// For sketches that must load: a refused file makes value() throw, which fails the test.
LoadedSong load(const std::vector<TrackSketch>& tracks, const SongLoadOptions& options = {}) {
    return SongLoader::loadSongFromBytes(midiOf(tracks), options).song.value();
}

std::vector<double> startsOf(const std::vector<SongNote>& notes) {
    std::vector<double> starts;
    for (const SongNote& note : notes)
        starts.push_back(note.start);
    return starts;
}

// The distance is measured from the note that opened the step, not from the last note in it. So 9
// joins the step of 0, 10 opens the next, 19 is only 9 after that and joins it, and 20 opens the
// third.
TEST(SongLoader, OpensAStepTenTicksAfterTheStartOfTheLastOne) {
    const auto song =
        load({{}, {"melody", 40, 3, {{0, 60}, {9, 64}, {10, 67}, {19, 72}, {20, 74}}}});
    ASSERT_EQ(song.melody.size(), 3);
    EXPECT_THAT(song.melody[0].notes,
                ElementsAre(SongNote{60, 0, 100, 3, 100}, SongNote{64, 9, 100, 3, 100}));
    EXPECT_THAT(startsOf(song.melody[1].notes), ElementsAre(10, 19));
    EXPECT_EQ(song.melody[2].tick, 20);
    EXPECT_EQ(song.melody[2].index, 2);
    EXPECT_EQ(song.tick_per_beat, 480);
}

TEST(SongLoader, CutsTheAccompanimentTenTicksBeforeEachStep) {
    const TrackSketch piano{
        "piano",
        0,
        1,
        {{0, 40}, {469, 41}, {470, 42}, {949, 43}, {950, 44}, {960, 69}, {1430, 45}, {9000, 46}}};
    // With steps at 480, 960 and 1440 the cuts lie at 470, 950 and 1430. The note at 469 still
    // belongs to the opening section, and the one at 950 already to the second step.
    const auto late = load({{"melody", 40, 0, {{480}, {960}, {1440}}}, piano});
    EXPECT_THAT(startsOf(late.firstSection.value()), ElementsAre(0, 469));
    // With an opening section present, the first step has no accompaniment of its own.
    EXPECT_THAT(late.melody[0].accompaniment, IsEmpty());
    // The note at 960 only doubles the melody.
    EXPECT_THAT(late.melody[1].accompaniment, ElementsAre(SongNote{44, 950, 100, 1, 100, "piano"}));
    // No cut follows the last step, so it takes everything to the end, even a note at 9000.
    EXPECT_THAT(startsOf(late.melody[2].accompaniment), ElementsAre(1430, 9000));

    const auto prompt =
        load({{"melody", 40, 0, {{0}, {480}}}, piano, {"melody 2", 40, 2, {{5, 50}}}});
    // A melody that starts at 0 leaves no time for an opening section. The note at 5 from "melody
    // 2" is absent from the accompaniment.
    EXPECT_FALSE(prompt.firstSection);
    EXPECT_THAT(startsOf(prompt.melody[0].accompaniment), ElementsAre(0, 469));
}

TEST(SongLoader, ChoosesTheMelodyTrack) {
    // Each track has one note, whose pitch tells which track was chosen.
    const auto track = [](std::optional<std::string> name, std::optional<int> program, int pitch) {
        // The pitch doubles as the channel, so the tracks of one case do not share a channel.
        return TrackSketch{std::move(name), program, pitch, {{0, pitch}}};
    };
    const struct {
        const char* what;
        std::vector<TrackSketch> tracks;
        // Empty when no track is asked for, which leaves the choice to names and programs.
        std::optional<std::string> trackName;
        int pitch;
    } cases[]{
        {"part of a name", {track("Fiddle", 40, 1), track("melody_41", 0, 2)}, {}, 2},
        {"the only program", {track("Bass", {}, 1), track("Piano", 0, 2)}, "Flute", 2},
        {"the only violin", {track("Piano", 0, 1), track("Lead", 40, 2)}, {}, 2},
        {"no special characters", {track("ab", 0, 1), track("[a.]%", 0, 2)}, "[a.]%", 2},
        {"exact before partial", {track("Violin 2", 40, 1), track("Violin", 40, 2)}, "Violin", 2},
        {"chosen without a program", {track("Piano", 0, 1), track("Bass", {}, 2)}, "Bass", 2},
        {"a made-up name", {track("A", 0, 1), track({}, {}, 3), track({}, 0, 2)}, "No_name_2", 2},
        {"the later namesake", {track("melody", 0, 1), track("melody", 0, 2)}, {}, 2},
    };
    for (const auto& [what, tracks, trackName, pitch] : cases) {
        SCOPED_TRACE(what);
        // Forcing the violin means the chosen track must end up with program 40, whatever it had
        // before.
        const auto song = load(tracks, {.trackName = trackName, .setViolin = true});
        EXPECT_EQ(song.melody.at(0).notes.at(0).pitch, pitch);
        std::vector<int> melodyPrograms;
        for (const auto& [name, entry] : song.track_data) {
            if (entry.isMelody)
                melodyPrograms.push_back(entry.id);
        }
        // Exactly one entry may be marked as the melody.
        EXPECT_THAT(melodyPrograms, ElementsAre(40));
    }
}

// Covers the ways a melody track can be found, each with the three instruments. The second case
// also has a program change at tick 960 in the middle of the melody, which must not bring another
// instrument back.
TEST(SongLoader, ForcesTheMelodyToThePlayersInstrument) {
    const struct {
        const char* what;
        std::vector<TrackSketch> tracks;
    } cases[]{
        {"by its name", {{"melody", 40, 0, {{0}}}, {"Piano", 0, 1, {{0}}}}},
        {"the only violin", {{"Lead", 40, 0, {{0}}, {{960, PatchChange{0, 40}}}}, {"Piano", 0, 1}}},
        {"without a program", {{"melody", {}, 0, {{0}}}, {"Piano", 0, 1, {{0}}}}},
    };
    for (const auto& [what, tracks] : cases) {
        SCOPED_TRACE(what);
        for (const Instrument instrument : allInstruments) {
            const auto song = load(tracks, {.setViolin = true, .instrument = instrument});
            const int program = instrumentPrograms[instrument];
            EXPECT_EQ(std::ranges::find_if(song.track_data,
                                           [](auto& track) { return track.second.isMelody; })
                          ->second.id,
                      program);
            // The melody is on channel 0 in each case, so changes on that channel must name the
            // player's program; those on other channels are not restricted.
            for (const TimedPatchChange& change : song.patch_change)
                EXPECT_TRUE(change.channel != 0 || change.program == program);
        }
    }
}

// The later of two tracks with the same name keeps it and the earlier one is renamed with a
// number. The second "melody" has no notes and no program, and does not displace the real one.
TEST(SongLoader, LosesNoTrackToANamesake) {
    const std::vector<TrackSketch> tracks{{"Piano", 0, 1, {{0, 40}}},
                                          {"Piano", 1, 2, {{0, 50}}},
                                          {"melody", 40, 0, {{0, 70}}},
                                          {"melody"}};
    EXPECT_THAT(SongLoader::getTrackListFromBytes(midiOf(tracks)).tracks.value(),
                ElementsAre(TrackListEntry{"Piano (1)", 1}, TrackListEntry{"Piano", 1},
                            TrackListEntry{"melody", 1}));
    const auto song = load(tracks, {.setViolin = true});
    // Both pianos are heard; a lookup by name alone would have kept one.
    EXPECT_EQ(song.melody.at(0).accompaniment.size(), 2);
    EXPECT_EQ(song.track_data.at("Piano"), (TrackEntry{.id = 1, .channel = 2}));
    // Pitch 40 belongs to the first piano, so the listed name loads the right track.
    EXPECT_EQ(load(tracks, {.trackName = "Piano (1)"}).melody.at(0).notes.at(0).pitch, 40);
}

TEST(SongLoader, AsksForAChoiceWhenNoTrackStandsOut) {
    // The request for "Flute" matches nothing, and with programs on two tracks there is no single
    // one to fall back on. The track called "melody" is not taken instead.
    const auto oneViolin = midiOf({{"Piano", 0}, {"Lead", 40}, {"melody", {}, 0, {{0}}}});
    const auto result = SongLoader::loadSongFromBytes(oneViolin, {.trackName = "Flute"});
    EXPECT_EQ(result.message, "Cannot find track to play, please select track to play");
    // Counts the tracks with the violin's program, which is only "Lead" here.
    EXPECT_EQ(result.violinTrackCount, 1);
    EXPECT_EQ(SongLoader::loadSongFromBytes(midiOf({{"A", 40}, {"B", 40}})).violinTrackCount, 2);
}

TEST(SongLoader, ForcingTheViolinDropsTheProgramChangesOfEarlierTracks) {
    // The same change twice at one tick, which must appear once in the result.
    const MidiTrack repeated{{500, PatchChange{3, 9}}, {500, PatchChange{3, 9}}};
    const std::vector<TrackSketch> tracks{{"a", 1, 0},
                                          {"melody", 0, 2, {{0}}},
                                          {"b", 4, 3, {}, repeated},
                                          {"c", 5, 4},
                                          {"bare", {}, 7, {{0, 30}}}};
    const auto song = load(tracks, {.setViolin = true});
    // The change of track "a" is gone because it stands before the melody track; those of "b" and
    // "c" come after it and stay.
    EXPECT_THAT(song.patch_change, ElementsAre(TimedPatchChange{0, 3, 4}, TimedPatchChange{0, 4, 5},
                                               TimedPatchChange{500, 3, 9}));
    EXPECT_EQ(song.track_data.at("melody"), (TrackEntry{40, 2, true}));
    EXPECT_EQ(song.track_data.at("b"), (TrackEntry{4, 3}));
    // A track without a program is entered with 40.
    EXPECT_EQ(song.track_data.at("bare"), (TrackEntry{40, 7}));
    EXPECT_EQ(load(tracks).patch_change.size(), 4);
}

TEST(SongLoader, APreviewHasOnlyItsTrackWithItsOwnProgram) {
    // The melody track's notes lie before and after the first Harp note, so they would show up in
    // an opening section or an accompaniment if they were let in.
    const auto song =
        load({{"melody", 40, 0, {{0, 50}, {600, 50}}}, {"Harp", 46, 1, {{100}, {500}}}},
             {.trackName = "Harp"});
    // Without setViolin the track keeps its own program, 46.
    EXPECT_EQ(song.track_data.at("Harp"), (TrackEntry{46, 1, true}));
    EXPECT_FALSE(song.firstSection);
    EXPECT_THAT(song.melody.at(1).accompaniment, IsEmpty());
}

TEST(SongLoader, KeepsTheLastTempoOfEachTick) {
    // A file without a tempo gets 500,000 microseconds per beat, MIDI's default of 120 beats a
    // minute.
    EXPECT_THAT(load({{}, {"melody", 40}}).tempo_events, ElementsAre(TempoEvent{0, 500'000}));
    // Both tracks set a tempo at tick 0, and the one from the later track, 3, wins. The events of
    // both are merged in order of time.
    const auto song = load({{.otherEvents = {{0, SetTempo{1}}, {960, SetTempo{2}}}},
                            {"melody", 40, 0, {}, {{0, SetTempo{3}}, {480, SetTempo{4}}}}});
    EXPECT_THAT(song.tempo_events,
                ElementsAre(TempoEvent{0, 3}, TempoEvent{480, 4}, TempoEvent{960, 2}));
}

TEST(SongLoader, PlaysAtTheDefaultTempoUntilTheFirstTempoEvent) {
    // The events are given out of order and come back sorted. As the first is at 960, an entry
    // with the default is put at 0.
    const auto song = load({{.otherEvents = {{1920, SetTempo{1'000'000}}, {960, SetTempo{7}}}},
                            {"melody", 40, 0, {{0}}}});
    EXPECT_THAT(song.tempo_events, ElementsAre(TempoEvent{0, 500'000}, TempoEvent{960, 7},
                                               TempoEvent{1920, 1'000'000}));
}

TEST(SongLoader, ListsTracksUnderTheNamesThatLoadThem) {
    // At this tempo a tick lasts half a millisecond.
    const auto bytes =
        midiOf({{"Conductor", {}, 0, {}, {{0, SetTempo{240'000}}}},
                {"Draft", 0, 0, {{0, 60}, {15, 62}, {30, 64}}, {{0, TrackName{"Final"}}}},
                {{}, 5, 1, {{0}}},
                {{}, {}, 2, {{0}}}});
    // A later track name replaces the first, so "Draft" is listed as "Final". Its notes at ticks
    // 0, 15 and 30 are 0, 7.5 and 15 milliseconds, and with steps ten milliseconds apart the
    // second joins the first, which makes 2.
    EXPECT_THAT(SongLoader::getTrackListFromBytes(bytes).tracks.value(),
                ElementsAre(TrackListEntry{"Final", 2}, TrackListEntry{"No_name_3", 1}));
    // Loading measures in ticks, where 15 and 30 are each more than ten after the last step, so
    // the same notes make 3 steps.
    EXPECT_EQ(SongLoader::loadSongFromBytes(bytes, {.trackName = "Final"}).song->melody.size(), 3);
}

TEST(SongLoader, SaysWhyAFileCannotBePlayed) {
    const TemporaryFolder resources;
    const SongLoader loader(resources.path());
    putFile(resources / "songs/text.mid", "not music");
    // One track is not enough to load a song, even if it is a melody with a note.
    putFile(resources / "songs/single.mid", midiOf({{"melody", 40, 0, {{0}}}}));
    // A tempo of 0 gives ticks no length. The empty second track keeps the file from being refused
    // for having a single track.
    putFile(resources / "songs/still.mid", midiOf({{"melody", 40, 0, {}, {{0, SetTempo{0}}}}, {}}));
    const struct {
        const char* file;
        const char* loadMessage;
        // Differs from the load message on purpose of the table: the two calls word their errors
        // differently, and the listing has no message for the two files that load calls trackless.
        const char* listMessage;
    } cases[]{
        {"missing.mid", "Cannot find the song file!", "Can not find the song file!"},
        {"text.mid", "No track to play", ""},
        {"single.mid", "No track to play", ""},
        {"still.mid", "Cannot convert MIDI to opus!", "Can not convert MIDI to opus!"},
    };
    for (const auto& [file, loadMessage, listMessage] : cases) {
        const auto result = loader.loadSongFromMIDI({.file = file});
        EXPECT_FALSE(result.song || result.violinTrackCount) << file;
        EXPECT_EQ(result.message, loadMessage);
        EXPECT_EQ(loader.getTrackList({.file = file}).message, listMessage);
    }
}

TEST(SongLoader, FindsTheFileButNeverOutsideItsFolder) {
    const TemporaryFolder root;
    const SongLoader loader(root / "resources");
    // Each file contains its own path, so the content returned tells which one was opened.
    for (const char* path : {"resources/songs/a", "resources/a", "own/songs/b", "own/a", "secret"})
        putFile(root / path, path);
    const Path own = root / "own";
    // The songs folder is searched before the folder above it, where there is an "a" as well.
    EXPECT_EQ(loader.openSongFile({.file = "a"}), "resources/songs/a");
    EXPECT_EQ(loader.openSongFile({.file = "b", .baseDir = own}), "own/songs/b");
    EXPECT_EQ(loader.openSongFile({.file = "a", .baseDir = own}), "own/a");
    EXPECT_EQ(loader.openSongFile({.file = "a", .localPath = own / "a"}), "own/a");
    // When the local file is gone, the search falls back to the resources, and here finds the file
    // outside the songs folder.
    EXPECT_EQ(loader.openSongFile({.file = "a", .localPath = own / "gone"}), "resources/a");
    // The file exists one level above the resources, so it is the name that is refused, not a
    // missing file.
    EXPECT_FALSE(loader.openSongFile({.file = "../secret"}));
    // Joining a folder with an absolute path yields the absolute path alone, so this form would
    // escape the folder without any dots.
    EXPECT_FALSE(loader.openSongFile({.file = root / "secret"}));
}

} // namespace
} // namespace virelle::test
