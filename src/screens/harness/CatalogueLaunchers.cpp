/*
 * Offers the harness launchers that work on songs: rating the popular ones, sorting and removing
 * the seasonal ones, and printing the player's recording. Each launcher takes what it needs from
 * the harness's services and prints its findings there. The sorting and the removal share one list
 * of categories, and the table functions below build up the printed form of a song from its notes
 * outwards.
 */
#include "core/Core.h"
#include "core/JsonTools.h"
#include "engine/Platform.h"
#include "music/LoadedSong.h"
#include "music/SongCollections.h"
#include "music/SongData.h"
#include "music/SongLoader.h"
#include "screens/Services.h"
#include "screens/harness/CatalogueChecks.h"
#include "screens/harness/Harness.h"
#include "screens/harness/Launchers.h"
#include "ui/Ui.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

// The function keeps a reference, so it must not outlive the harness.
catalogueChecks::Print printer(Harness& harness) {
    return [&harness](const std::string& line) { harness.print(line); };
}

std::string titleOf(const Core& core, const std::string& id) {
    const SongRecord* song = core.songData.getSongById(id);
    // A song that the catalogue does not know is named by its id.
    return song ? song->title : id;
}

void levelEstimate(Harness& harness) {
    Core& core = harness.services().core;
    for (const std::string& id : songCollections::popular()) {
        const SongLoadResult result = core.songLoader.loadSongFromMIDI({.file = id});
        if (!result.song) {
            // The first song that fails to load ends the whole run, with the loader's message in
            // an alert. A song that loads but has no steps only prints a line, and the loop goes
            // on.
            harness.services().ui.dialog.showAlert(
                {.title = "Error", .body = result.message, .buttons = {"OK"}});
            return;
        }
        double density = 0;
        // levelOf() fills in the density before it is printed. It leaves the value alone when the
        // melody is empty, and that branch does not print it.
        if (const auto level = catalogueChecks::levelOf(result.song->melody, &density))
            harness.print(density, "level=", std::to_string(*level) + "\n");
        else
            harness.print("song error: ", titleOf(core, id) + "\n");
    }
}

/// The seasonal collection stands for the older folder's categories.
std::vector<catalogueChecks::Category> seasonalCategories() {
    // These names also become the folder names in the sorting: "Christmas Easy" turns into
    // "Christmas_Easy".
    return {{"Christmas Easy", songCollections::christmasEasy()},
            {"Christmas Advanced", songCollections::christmasAdvanced()}};
}

void oldSongsSort(Harness& harness) {
    // Both the source files and the new folders lie under the resources folder.
    catalogueChecks::sortOldSongs(harness.services().platform.folders.resources,
                                  seasonalCategories(), printer(harness));
}

void collectionCleanUp(Harness& harness) {
    // The removal works in the documents folder, unlike the sorting, so the files that the sorting
    // reads are not touched.
    const Path songs = harness.services().platform.folders.documents / "songs";
    for (const auto& category : seasonalCategories()) {
        for (const std::string& file : category.songs) {
            std::error_code error;
            // With an error code, remove() does not throw. For a missing file it returns false and
            // sets no error, which is why the reason below has a text of its own for that case.
            const bool removed =
                isSafePathComponent(file) && std::filesystem::remove(songs / file, error);
            const std::string reason = error ? error.message() : "there was no such file";
            if (removed)
                harness.print(file, " removed ", removed);
            else
                harness.print(file, " removed ", removed, " because " + reason);
        }
    }
}

Json noteTable(const SongNote& note) {
    Json table = {{"pitch", note.pitch},
                  {"start", note.start},
                  {"duration", note.duration},
                  {"channel", note.channel},
                  {"velocity", note.velocity}};
    // A note without a track name has no such entry in the table, where an empty string might pass
    // for a name.
    if (!note.trackName.empty())
        table["trackName"] = note.trackName;
    return table;
}

Json notesTable(const std::vector<SongNote>& notes) {
    // Starting from an array makes an empty list print as [] and not as null. The lists in
    // songTable() start the same way.
    Json table = Json::array();
    for (const SongNote& note : notes)
        table.push_back(noteTable(note));
    return table;
}

/// The loaded song as the debug print shows a table.
Json songTable(const LoadedSong& song) {
    Json melody = Json::array();
    for (const MelodyStep& step : song.melody) {
        melody.push_back({{"tick", step.tick},
                          {"index", step.index},
                          {"notes", notesTable(step.notes)},
                          {"accompaniment", notesTable(step.accompaniment)}});
    }
    // Tracks are keyed by name, so this starts as an object and prints as {} when there are none.
    Json tracks = Json::object();
    for (const auto& [name, track] : song.track_data)
        tracks[name] = {{"id", track.id}, {"channel", track.channel}, {"isMelody", track.isMelody}};
    Json patches = Json::array();
    for (const TimedPatchChange& change : song.patch_change)
        patches.push_back(
            {{"tick", change.tick}, {"channel", change.channel}, {"program", change.program}});
    Json tempos = Json::array();
    for (const TempoEvent& tempo : song.tempo_events)
        tempos.push_back({{"tick", tempo.tick}, {"tempo", tempo.tempo}});
    Json table = {{"melody", melody},
                  {"track_data", tracks},
                  {"patch_change", patches},
                  {"tempo_events", tempos},
                  {"tick_per_beat", song.tick_per_beat}};
    // The entry is left out altogether when the song has no first section.
    if (song.firstSection)
        table["firstSection"] = notesTable(*song.firstSection);
    return table;
}

/// The song follows as a table; a failure gives the loader's reason instead.
void recordedSong(Harness& harness) {
    // The record is made up on the spot and names the recording in the documents folder, so it
    // needs no entry in the catalogue.
    const SongRecord recording{.file = "recordSong.mid",
                               .baseDir = harness.services().platform.folders.documents,
                               .isRecord = true};
    const SongLoadResult result = harness.services().core.songLoader.loadSongFromMIDI(recording);
    if (!result.song)
        return harness.print("load song ....", false, result.message);
    harness.print("load song ....", true);
    // If the table cannot be turned into text, an empty line is printed.
    harness.print(tableToString(songTable(*result.song)).value_or(""));
}

} // namespace

// The strings are the names under which the launchers are offered, each paired with the function
// that gets the harness.
std::vector<Launcher> catalogueLaunchers() {
    return {
        {"level-estimate", levelEstimate},
        {"old-songs-sort", oldSongsSort},
        {"collection-clean-up", collectionCleanUp},
        {"recorded-song", recordedSong},
    };
}

} // namespace virelle
