#include "core/Core.h"
#include "engine/Platform.h"
#include "music/SongCollections.h"
#include "music/SongData.h"
#include "music/SongLoader.h"
#include "screens/Services.h"
#include "screens/harness/CatalogueChecks.h"
#include "screens/harness/Harness.h"
#include "screens/harness/Launchers.h"
#include "ui/Ui.h"

namespace virelle {

namespace {

catalogueChecks::Print printer(Harness& harness) {
    return [&harness](const std::string& line) { harness.print(line); };
}

std::string titleOf(const Core& core, const std::string& id) {
    const SongRecord* song = core.songData.getSongById(id);
    return song ? song->title : id;
}

void levelEstimate(Harness& harness) {
    Core& core = harness.services().core;
    for (const std::string& id : songCollections::popular()) {
        const SongLoadResult result = core.songLoader.loadSongFromMIDI({.file = id});
        if (!result.song) {
            harness.services().ui.dialog.showAlert(
                {.title = "Error", .body = result.message, .buttons = {"OK"}});
            return;
        }
        double density = 0;
        if (const auto level = catalogueChecks::levelOf(result.song->melody, &density))
            harness.print(density, "level=", *level, "\n");
        else
            harness.print("song error: ", titleOf(core, id), "\n");
    }
}

/// The seasonal collection stands for the older folder's categories.
std::vector<catalogueChecks::Category> seasonalCategories() {
    return {{"Christmas Easy", songCollections::christmasEasy()},
            {"Christmas Advanced", songCollections::christmasAdvanced()}};
}

void oldSongsSort(Harness& harness) {
    catalogueChecks::sortOldSongs(harness.services().platform.folders.resources,
                                  seasonalCategories(), printer(harness));
}

void collectionCleanUp(Harness& harness) {
    const Path songs = harness.services().platform.folders.documents / "songs";
    for (const auto& category : seasonalCategories()) {
        for (const std::string& file : category.songs) {
            std::error_code error;
            const bool removed =
                isSafePathComponent(file) && std::filesystem::remove(songs / file, error);
            const std::string reason = error ? error.message() : "there was no such file";
            harness.print(file, " removed ", removed, removed ? "" : " because " + reason);
        }
    }
}

void recordedSong(Harness& harness) {
    const SongRecord recording{.file = "recordSong.mid",
                               .baseDir = harness.services().platform.folders.documents,
                               .isRecord = true};
    const SongLoadResult result = harness.services().core.songLoader.loadSongFromMIDI(recording);
    harness.print("load song ....", result.song.has_value(), result.message);
    if (result.song)
        harness.print("steps", static_cast<int>(result.song->melody.size()), "tick_per_beat",
                      result.song->tick_per_beat);
}

} // namespace

std::vector<Launcher> catalogueLaunchers() {
    return {
        {"level-estimate", levelEstimate},
        {"old-songs-sort", oldSongsSort},
        {"collection-clean-up", collectionCleanUp},
        {"recorded-song", recordedSong},
    };
}

} // namespace virelle
