/*
 * Passes settings through their file and back to show what survives: known keys by way of typed
 * values, unknown keys untouched, and nothing from a file whose check no longer fits. One large
 * JSON sample serves both the round trip and the test that spoils a single key at a time. The
 * fixture's helpers write and read through the store, so the tests compare stored files and not
 * just objects in memory.
 */
#include "core/settings/ApplicationSettings.h"

#include "core/store/LocalStore.h"
#include "engine/io/Text.h"
#include "support/TestPlatform.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace virelle::test {
namespace {

// Some entries test the conversion: the size and the millisecond times do not fit in 32 bits, and
// the "x" among the notes is read as no value and written back as "x".
constexpr char everyKey[] = R"({
    "instrument": 3, "handOption": "left", "language": "pt", "lastMode": "PlayWithChords",
    "modeSelected": 3, "noteNamingIndex": 4, "noteScales": {"chordType": "F#", "scaleType": "minor"},
    "stringOptIndex": 1, "funModeStringOptIndex": 3, "zoomPlayNote": -0.5,
    "zoomHaveFun": {"x": 700.5, "y": 90}, "zoomNewChord": 2, "zoomNewChordTab": 1,
    "chordsTable": [{"root": "A", "type": "minor", "shortName": "m", "rootIndex": 10,
                     "typeIndex": 2, "chordIndex": 1, "notes": [2, "x", 3, 0]}],
    "soundfontFile": {"path": "/a/b.sf2", "name": "b.sf2", "size": 5000000000, "extension": ".sf2",
                      "isResource": false},
    "receiveNotification": false, "askToReceiveNotification": true, "recentPlayed": ["b", "a"],
    "favoriteSongs": [{"file": "a", "title": "A", "author": "B", "level": 2, "viola": "viola_a",
                       "localPath": "/a", "isRecord": true, "isShared": false, "isTutorial": false}],
    "playedNewSong": [["Popular", "a"]], "dailySong": "a", "dailySongStartedTime": 1773576000000,
    "dayShowPopupDailySong": 74, "remainDailySong": {"server": 100, "device": 1773576000},
    "runAppFirstTime": true, "showLanguagePopup": true, "showTutorialPlayFun": true,
    "showTutorialPlayNote": true, "showVideoHowToPlay": true, "completePlayFunTutorial": true,
    "tutorialOpenSongBook": true, "tutorialSelectSong": true, "tutorialSelectSongBook": true,
    "showNewFeature": true, "playLastMode": false, "parseServerUrl": "https://example.org/",
    "playNoteVibrate": true})";

struct ApplicationSettingsTest : testing::Test {
    void loadFrom(const Json& stored) {
        store.saveData(stored, "Settings", Protection::Protected);
        settings.loadSettings();
    }

    // Reads the file back rather than the object, so it shows what was really written.
    Json saved(ApplicationSettings& from) {
        from.saveSettings();
        const StoredData data = store.loadData("Settings", Protection::Protected);
        return data.trusted().json();
    }

    TestPlatform platform;
    LocalStore store{platform};
    ApplicationSettings settings{store};
};

TEST_F(ApplicationSettingsTest, EveryKeyGoesThroughTheTypedValues) {
    loadFrom(Json::parse(everyKey));
    EXPECT_EQ(settings.instrument, Instrument::Cello);
    // Stored as 4 but held as 3; saving has to turn it back for the comparison below to hold.
    EXPECT_EQ(settings.noteNamingIndex, 3);
    EXPECT_EQ(settings.stringOptIndex, StringsPosition::Bottom);
    EXPECT_EQ(settings.chordsTable->at(0).notes, (ChordNotes{2, std::nullopt, 3, 0}));

    ApplicationSettings copy(store);
    // Copies the typed values alone into an object that has loaded nothing, so a key that was
    // merely carried along as unknown would be missing from its save.
    static_cast<SettingValues&>(copy) = settings;
    EXPECT_EQ(saved(copy), Json::parse(everyKey));
}

TEST_F(ApplicationSettingsTest, ASaveKeepsUnknownKeysAndDropsRemovedOnes) {
    loadFrom(Json::parse(R"({"future": [1], "instrument": 2, "soundfontFile": {"name": "a"}})"));
    settings.instrument = Instrument::Violin;
    settings.soundfontFile.reset();
    EXPECT_EQ(saved(settings), Json::parse(R"({"future": [1], "instrument": 1})"));
}

TEST_F(ApplicationSettingsTest, AWrongValueCostsOnlyItsOwnKey) {
    const Json good = Json::parse(everyKey);
    const Json wrongValues = Json::parse(R"([null, true, -7, 1e300, "x", [[], 1], {"x": []}])");
    for (const auto& [key, value] : good.items()) {
        for (const Json& wrong : wrongValues) {
            Json stored = good;
            stored[key] = wrong;
            // A plain file without a check is accepted, so the spoilt value gets as far as being
            // parsed.
            putFile(platform.folders.documents / "Settings", stored.dump());
            settings.loadSettings();
            // The sample is left-handed, so this stays true unless the spoilt key is handOption
            // itself; losing the whole file would show here.
            EXPECT_TRUE(key == "handOption" || settings.isLeftHanded()) << key << wrong;
            EXPECT_THAT(settings.modeSelected, testing::AnyOf(1, 2)) << key << wrong;
            EXPECT_THAT(settings.noteNamingIndex, testing::AnyOf(0, 3)) << key << wrong;
            EXPECT_LE(std::abs(settings.zoomPlayNote.value_or(0)), 1) << key << wrong;
        }
    }
}

TEST_F(ApplicationSettingsTest, AnEditedFileGivesTheDefaultsAndIsNotSealedByTheNextSave) {
    loadFrom(Json::parse(R"({"future": 1, "handOption": "left"})"));
    const Path file = platform.folders.documents / "Settings";
    // The replacement is a word of the same length, so the JSON stays valid and the check alone
    // gives the edit away.
    putFile(file, replaceAll(*readFile(file), "future", "forged"));
    settings.loadSettings();
    EXPECT_FALSE(settings.isLeftHanded());
    // Nothing of the edited file may come along, not even its unknown key, or this save would give
    // it a valid check.
    EXPECT_EQ(saved(settings), Json::object());
}

} // namespace
} // namespace virelle::test
