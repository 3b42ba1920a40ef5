/*
 * Helpers shared by the tests of the notes mode: they start it, find notes on the screen, turn the
 * event log into short lists and make songs. The functions that read the log also empty it, so
 * what a test wants to see must be read before the next call.
 */
#include "screens/notes/NotesFixture.h"

#include "engine/Runtime.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneAdapter.h"
#include "music/SongData.h"
#include "screens/play/PlayProtocol.h"

namespace virelle::test {

void NotesFixture::startWithAllNotes(std::function<void(SettingValues&)> settings) {
    start(notesMode(ScreenInfo::phone(), {}, [settings](SettingValues& values) {
        values.noteScales = {"All", "Scales"};
        // Runs after the scales are set, so a test can replace them too.
        if (settings)
            settings(values);
    }));
    log();
}

Point NotesFixture::note(const std::string& name) const {
    // Takes the first match and throws if the name is not shown.
    return look().all(name).at(0).box.center();
}

Strings NotesFixture::heard() {
    Strings notes;
    for (const LogEvent& event : log()) {
        if (event.key)
            notes.push_back((event.type == "noteOn" ? "+" : "-") + std::to_string(*event.key));
    }
    return notes;
}

std::vector<AnalyticsAttributes> NotesFixture::analytics(const std::string& name) {
    std::vector<AnalyticsAttributes> found;
    for (const LogEvent& event : log("analytics")) {
        if (event.name == name)
            found.push_back(event.attributes);
    }
    return found;
}

void NotesFixture::chooseFromMenu(const std::string& icon) {
    tap("ic_setting.png");
    tap(icon, 1200ms);
}

SongRecord NotesFixture::catalogueSong(const std::string& id) const {
    return *SongData().getSongById(id);
}

SongRecord NotesFixture::songOf(const std::vector<TrackSketch>& tracks) const {
    // Each sketched song goes to this same file and replaces the one before.
    const Path file = documents() / "study.mid";
    EXPECT_FALSE(writeFileAtomically(file, midiOf(tracks)));
    return {.file = "study.mid", .title = "Study", .localPath = file, .isRecord = true};
}

void NotesFixture::selectSong(const SongRecord& song) {
    scenes().currentAs<PlayProtocol>()->selectSong({.song = song});
}

} // namespace virelle::test
