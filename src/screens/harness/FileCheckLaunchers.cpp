/*
 * Launchers that compare the song catalogue with the song files and write lists of it as text. The
 * older organisation, built by SongList from the core's song data, supplies the file names; the
 * catalogue supplies the full records; catalogueChecks looks at the files below the resource
 * folder and reports through the harness's print. newSongs also changes catalogue records in
 * memory, so launchers that run after it in the same session see the viola and cello parts it has
 * set.
 */
#include "core/Core.h"
#include "core/JsonTools.h"
#include "core/settings/SettingsJson.h"
#include "core/store/LocalStore.h"
#include "engine/Platform.h"
#include "music/MidiUtils.h"
#include "music/SongCollections.h"
#include "music/SongData.h"
#include "screens/Services.h"
#include "screens/harness/CatalogueChecks.h"
#include "screens/harness/FeedbackForum.h"
#include "screens/harness/Harness.h"
#include "screens/harness/Launchers.h"
#include "screens/songbook/model/SongList.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace virelle {

namespace {

// Just the first four tabs of the older organisation count as current; the min in currentSongs
// covers a list with fewer.
constexpr std::size_t currentGroups = 4;

catalogueChecks::Print printer(Harness& harness) {
    // The returned function holds the harness by reference and so must not outlive it.
    return [&harness](const std::string& line) { harness.print(line); };
}

/// The older organisation with song files in place of song records.
Json olderOrganisation(const std::vector<SongTab>& tabs) {
    // Keeps the nesting of tabs, categories and songs, but reduces each song to its file name. A
    // tab with one category of two songs becomes {"name": ..., "list": [{"category": ..., "songs":
    // [file, file]}]}.
    Json groups = Json::array();
    for (const SongTab& tab : tabs) {
        Json list = Json::array();
        for (const SongGroup& group : tab.list) {
            Json songs = Json::array();
            for (const SongRecord& song : group.songs)
                songs.push_back(song.file);
            list.push_back({{"category", group.category}, {"songs", songs}});
        }
        groups.push_back({{"name", std::string(nameOf(tab.name))}, {"list", list}});
    }
    return groups;
}

void writeText(Harness& harness, const Json& table, const std::string& fileName) {
    // A table that cannot be turned into text is written as an empty file, and the print still
    // reports the result of the write.
    const std::string text = tableToString(table).value_or("");
    harness.print(fileName, " written ",
                  harness.services().core.store.writeContent(text, fileName));
}

void olderOrganisationDump(Harness& harness) {
    SongList older(harness.services().core.songData);
    writeText(harness, olderOrganisation(older.getData()), "SongList.txt");
}

// Works in three passes: collect distinct file names from the older tabs, look up their catalogue
// records, then write those records and check their files. The list is written before the checks,
// so it does not depend on what they find.
void currentSongs(Harness& harness) {
    harness.print("verify current song data");
    Core& core = harness.services().core;
    SongList older(core.songData);
    const auto& tabs = older.getData();
    std::vector<std::string> files;
    for (std::size_t i = 0; i < std::min(currentGroups, tabs.size()); ++i) {
        for (const SongGroup& group : tabs[i].list) {
            for (const SongRecord& song : group.songs) {
                // A song may stand in several categories. The linear search keeps its first
                // position, so the written list follows the order of the tabs, which a sorted set
                // would lose.
                if (std::ranges::find(files, song.file) == files.end())
                    files.push_back(song.file);
            }
        }
    }
    std::vector<SongRecord> records;
    for (const std::string& file : files) {
        const auto songs = core.songData.songs();
        const auto found = std::ranges::find(songs, file, &SongRecord::file);
        // A file name without a catalogue record is dropped silently, and neither the written list
        // nor the checks mention it.
        if (found != songs.end())
            records.push_back(*found);
    }
    Json list = Json::array();
    for (const SongRecord& song : records)
        list.push_back(writeSongRecord(song));
    writeText(harness, list, "currentSongs.txt");

    const Path& root = harness.services().platform.folders.resources;
    for (const SongRecord& song : records) {
        if (song.file.empty())
            harness.print("song file missing:", song.title);
        else
            catalogueChecks::checkFile(root, "songs/", song.file, printer(harness));
        // Both parts are optional, and a song without one is not reported for it.
        for (const auto& part : {song.viola, song.cello}) {
            if (part)
                catalogueChecks::checkFile(root, "songs/", *part, printer(harness));
        }
    }
}

// Puts the instrument before the ending: "carol.rmid" with "viola" gives "carol_viola.rmid". A
// name with another ending comes back unchanged, so both parts then name the song's own file.
std::string partName(const std::string& file, const std::string& instrument) {
    const std::string ending = ".rmid";
    if (!file.ends_with(ending))
        return file;
    return file.substr(0, file.size() - ending.size()) + "_" + instrument + ending;
}

void newSongs(Harness& harness) {
    harness.print("verify new songs");
    // The easy list is copied into a local vector, which the advanced list then extends; the
    // checks run in that order.
    std::vector<std::string> files = songCollections::christmasEasy();
    std::ranges::copy(songCollections::christmasAdvanced(), std::back_inserter(files));
    const Path& root = harness.services().platform.folders.resources;
    SongData& catalogue = harness.services().core.songData;
    for (const std::string& file : files) {
        const std::string viola = partName(file, "viola");
        const std::string cello = partName(file, "cello");
        // The part files are checked even for songs that the catalogue does not hold.
        catalogueChecks::checkFile(root, "new_songs/", viola, printer(harness));
        catalogueChecks::checkFile(root, "new_songs/", cello, printer(harness));
        const auto songs = catalogue.songs();
        const auto found = std::ranges::find(songs, file, &SongRecord::file);
        if (found != songs.end()) {
            // The assignments write through what songs() returns into the record itself, and they
            // happen whatever the file checks reported.
            found->viola = viola;
            found->cello = cello;
        }
    }
}

void melodySplit(Harness& harness) {
    const Platform& platform = harness.services().platform;
    MidiUtils(platform.folders, platform.log).splitTracks("fe_src.mid", "fe_ref.mid");
}

/// Kept for the rest of the run, as the table that a developer's further calls reach.
void feedbackForum(Harness& harness) {
    const Deployment::Harness& settings = harness.services().platform.deployment.harness;
    // init gets its settings from the deployment, and the object is handed to keep because a local
    // one would end with this function.
    harness.keep<FeedbackForum>().init(settings.feedbackSite, {.forumId = settings.forumId});
}

} // namespace

std::vector<Launcher> fileCheckLaunchers() {
    return {
        {"older-organisation-dump", olderOrganisationDump},
        {"current-songs", currentSongs},
        {"new-songs", newSongs},
        {"melody-split", melodySplit},
        {"feedback-forum", feedbackForum},
    };
}

} // namespace virelle
