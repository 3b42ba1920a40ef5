/*
 * Covers where a song's files lie, which instrument's part can be played, which song is free for
 * the day and what is cached between runs. Bundled songs sit in a resources folder of the
 * fixture's own, downloaded parts under the documents. The daily song lives in the settings and
 * the caches in the store, so several tests load again or build a second object to see what was
 * really saved.
 */
#include "core/settings/ApplicationSettings.h"
#include "core/songs/CachedLists.h"
#include "core/songs/DailySong.h"
#include "core/songs/SongFiles.h"
#include "core/store/LocalStore.h"
#include "music/SongData.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace virelle::test {
namespace {

using enum Instrument;

struct SongsTest : testing::Test {
    SongsTest() { putFile(folders.resources / "songs/a.rmid"); }

    TestPlatform platform;
    Folders folders{.resources = platform.root / "app", .documents = platform.folders.documents};
    LocalStore store{platform};
    ApplicationSettings settings{store};
    SongRecord song{.file = "a.rmid", .chordType = "A", .scaleType = "major", .viola = "alto.rmid"};
    SongData catalogue{{song, {.file = "b.rmid"}}};
    SongFiles files{folders, store, settings, catalogue};
    DailySong daily{platform.calendar, settings, catalogue};
    CachedLists lists{store};
};

TEST_F(SongsTest, APartResolvesOnceItIsDownloaded) {
    const ResolvedSong before = files.getFileByInstrument(song, Viola);
    EXPECT_FALSE(before.descriptor);
    // Available means that the record names a part, even one still to be downloaded; this song has
    // no cello part.
    EXPECT_EQ(before.isAvailable, (PerInstrument<bool>{true, true, false}));
    const auto path = files.getSongPath(song.file, Viola);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->storagePath, "Songs/a.rmid/viola_a.rmid");

    putFile(folders.documents / "songs" / path->localName);
    const auto part = files.getFileByInstrument(song, Viola).descriptor;
    ASSERT_TRUE(part);
    EXPECT_EQ(part->file, "viola_a.rmid");
    EXPECT_EQ(part->baseDir, folders.documents);
}

TEST_F(SongsTest, APartsKeyIsItsOwnElseTheCataloguesElseTheViolins) {
    // With a local path a descriptor comes back although no viola file was put in place.
    song.localPath = "/anywhere";
    const auto key = [&] { return files.getFileByInstrument(song, Viola).descriptor->chordType; };
    song.chordViola = "D";
    // A chord without its scale is not a key, so the violin's A applies until scaleViola is set
    // too.
    EXPECT_EQ(key(), "A");
    // Online data is keyed by the file name with its dot replaced by an underscore.
    files.songOnlineData["a_rmid"].viola.scale = NoteScales{"G", "minor"};
    files.saveSongData();
    files.loadSongData();
    EXPECT_EQ(key(), "G");
    song.scaleViola = "major";
    EXPECT_EQ(key(), "D");
}

TEST_F(SongsTest, ASavedListThatFailsItsCheckIsReadOnlyWhenAskedForWhatever) {
    EXPECT_FALSE(files.loadSongDataUnchecked());
    EXPECT_EQ(files.songOnlineData.size(), 2u) << "without a saved list the catalogue's stays";
    const Json list = {{"c_rmid", {{"violinFile", "Songs/c.rmid/c.rmid"}}}};
    // The list itself can be read, but its check does not fit, so the normal load leaves no songs
    // at all.
    const Json envelope = {{"data", list.dump()}, {"check", "from another device"}};
    store.saveData(envelope, "Songs.data");
    files.loadSongData();
    EXPECT_TRUE(files.songOnlineData.empty());
    EXPECT_TRUE(files.loadSongDataUnchecked());
    EXPECT_EQ(files.songOnlineData.size(), 1u);
    EXPECT_EQ(files.getSongPath("c.rmid")->storagePath, "Songs/c.rmid/c.rmid");
}

TEST_F(SongsTest, TheCelloWrapsRoundToTheViolin) {
    settings.instrument = Cello;
    const ResolvedSong resolved = files.getFileByInstrument(song);
    EXPECT_EQ(resolved.descriptor, song);
    EXPECT_EQ(resolved.instrument, Violin);
    EXPECT_FALSE(files.changeToAvailableInstrument("unknown"));
    EXPECT_TRUE(files.changeToAvailableInstrument("b.rmid"));
    EXPECT_EQ(settings.instrument, Violin);
}

TEST_F(SongsTest, IdsFromOutsideCannotLeaveTheirFolder) {
    // Creates the songs folder; without it the path through ".." would fail for want of a folder
    // and prove nothing.
    putFile(folders.documents / "songs/present");
    putFile(folders.documents / "User.data");
    EXPECT_FALSE(files.getFileByInstrument({.file = "../User.data"}).descriptor);
    lists.saveLeaderboardToLocal("../escape", Json::object({{"listGlobal", 1}}));
    // Just songs and User.data: the rejected id made neither a file nor a leaderboard folder.
    EXPECT_EQ(listFolder(folders.documents).size(), 2u);
}

TEST_F(SongsTest, TheDailySongHoldsForThirtySixHours) {
    constexpr EpochMilliseconds window = 129'600'000;
    daily.setDailySong("a.rmid", platform.now);
    // A start more than one window ahead is refused, and so is the extreme value, whose difference
    // from now would overflow; a.rmid stays.
    daily.setDailySong("b.rmid", platform.now + window + 1);
    daily.setDailySong("b.rmid", INT64_MIN);
    EXPECT_EQ(daily.getDailySong(), catalogue.getSongById("a.rmid"));

    // Having started exactly one window ago, the song has just run out; setting the clock back by
    // one second puts it inside the window again.
    daily.setDailySong("b.rmid", platform.now - window);
    settings.loadSettings();
    EXPECT_EQ(daily.getDailySong(), nullptr);
    platform.now -= 1000;
    EXPECT_EQ(daily.getDailySong(), catalogue.getSongById("b.rmid"));
    EXPECT_TRUE(catalogue.getSongById("b.rmid")->isDailyFree);
    EXPECT_FALSE(catalogue.getSongById("a.rmid")->isDailyFree);
}

TEST_F(SongsTest, ASharedSongIsStaleUntilItsRevisionIsStored) {
    const SongRecord shared{.file = "s.mid", .isShared = true, .revision = 2};
    EXPECT_TRUE(lists.hasNewRevision(shared));
    lists.storeRevision(shared);
    EXPECT_FALSE(CachedLists(store).hasNewRevision(shared));
}

TEST_F(SongsTest, ALeaderboardCacheIsEmptyThenKeptThenIgnoredWhenDamaged) {
    // Absence gives an empty value, unlike damage, which gives none at all.
    EXPECT_TRUE(lists.loadLeaderboardFromLocal("a.rmid"));
    lists.saveLeaderboardToLocal("a.rmid", Json::object({{"listGlobal", 1}}));
    // This is a string and not an object, so the good cache must outlast the call.
    lists.saveLeaderboardToLocal("a.rmid", "no table");
    const auto cached = lists.loadLeaderboardFromLocal("a.rmid");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->value()["listGlobal"].integer(), 1);
    putFile(folders.documents / "leaderboard/a.rmid.leaderboard.data", "damaged");
    EXPECT_FALSE(lists.loadLeaderboardFromLocal("a.rmid"));
}

} // namespace
} // namespace virelle::test
