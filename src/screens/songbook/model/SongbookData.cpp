/*
 * Keeps its own copy of the tabs from `SongList2`, adds a tab for the player's files, and turns a
 * tab or a search into rows for display. `load` does the building and must come before anything
 * that reads `m_tabs`. Favourites, recent songs and the daily song are looked up when rows are
 * made, so these stay current without a rebuild. Recordings are scanned at once, while the
 * device's MIDI files arrive later through a callback.
 */
#include "screens/songbook/model/SongbookData.h"

#include "core/Core.h"
#include "core/files/FileHandler.h"
#include "core/settings/ApplicationSettings.h"
#include "core/songs/DailySong.h"
#include "engine/Platform.h"
#include "engine/io/Files.h"
#include "music/SongCollections.h"
#include "music/SongData.h"
#include "screens/songbook/model/RecordEntry.h"
#include "screens/songbook/model/SongList2.h"

#include <algorithm>

namespace virelle {

namespace {

using Kind = SongbookRow::Kind;

// These indices must match the order in which `load` lists the two groups of the record tab.
constexpr std::size_t recordingsGroup = 0;
constexpr std::size_t midiFilesGroup = 1;

// For songs, `text` carries the group's name; flat lists leave it empty.
void appendRows(SongbookData::Rows& rows, std::vector<SongRecord> songs, Kind kind = Kind::Song,
                const std::string& group = {}) {
    for (SongRecord& song : songs)
        rows.push_back({.kind = kind, .text = group, .song = std::move(song)});
}

std::vector<SongRecord> entriesOf(const FileHandler::Files& files) {
    std::vector<SongRecord> entries;
    std::ranges::transform(files, std::back_inserter(entries), recordEntry);
    return entries;
}

} // namespace

SongbookData::SongbookData(Core& core, SongList2& songList)
    : m_core(core), m_songList(songList), m_favorites(core.settings, core.songData) {
    // The search index is taken from the author tab, so the tabs must be loaded first. That tab
    // serves because it has each song once, which keeps a search from showing doubles. `rebuild`
    // does not renew the index.
    load(false);
    std::vector<SongRecord> everySong;
    for (const SongGroup& group : m_tabs[indexOf(StringKey::CATEGORY_AUTHOR)].list)
        everySong.insert(everySong.end(), group.songs.begin(), group.songs.end());
    m_search.init(std::move(everySong));
}

// For a name that no tab has, the result is the number of tabs, which is not a valid index.
std::size_t SongbookData::indexOf(StringKey name) const {
    return std::ranges::find(m_tabs, name, &SongTab::name) - m_tabs.begin();
}

SongbookData::Rows SongbookData::rowsOf(std::size_t tabIndex) {
    if (tabIndex == recordTab)
        return recordRows();

    // `flatSongsOf` reads the stored daily id, so it has to be renewed before the rows are made.
    refreshDailySong();
    // The player may have gone up a level since the tabs were built.
    if (tabIndex == mySongsTab)
        m_tabs[mySongsTab].list = m_songList.mySongs();

    const SongTab& tab = m_tabs.at(tabIndex);
    Rows rows;
    for (const SongGroup& group : tab.list) {
        rows.push_back({.kind = Kind::Header, .text = group.category});
        appendRows(rows, songsOf(tab, group), Kind::Song, group.category);
    }
    // A tab has groups or a flat list, so for a given tab either the loop above or this call adds
    // nothing.
    appendRows(rows, flatSongsOf(tab));
    return rows;
}

SongbookData::Rows SongbookData::search(std::string_view text) const {
    Rows rows;
    appendRows(rows, m_search.search(text));
    return rows;
}

// Tabs with a flat list, such as the top hits, offer no candidates. A song that stands in several
// groups is a candidate once for each of them.
std::optional<SongRecord> SongbookData::randomSong() const {
    std::vector<SongRecord> candidates;
    for (const SongTab& tab : m_tabs) {
        if (tab.name == StringKey::CATEGORY_AUTHOR)
            continue;
        for (const SongGroup& group : tab.list)
            std::ranges::move(songsOf(tab, group), std::back_inserter(candidates));
    }
    // An index can only be drawn from a list that has at least one entry.
    if (candidates.empty())
        return std::nullopt;
    return candidates[m_core.platform.random.index(candidates.size())];
}

void SongbookData::addRecordSong() {
    m_core.fileHandler.init(".mid");
    files(recordingsGroup) = entriesOf(m_core.fileHandler.scanDocuments("records"));
    files(midiFilesGroup).clear();
}

void SongbookData::addMidiSongs(Callback<> done) {
    m_core.fileHandler.init(".mid");
    // The group is looked up when the scan ends, so the result lands in the tabs of that moment. A
    // scan without a result empties the group, and `done` is called in either case.
    m_core.fileHandler.scanSDCard(*this, [this, done](const auto& found) {
        files(midiFilesGroup) = entriesOf(found.value_or(FileHandler::Files()));
        done();
    });
}

bool SongbookData::deleteRecording(const SongRecord& entry) {
    // The file goes first: if it cannot be removed, the entry stays listed and still matches what
    // is on the device.
    if (!entry.localPath || !removeFile(*entry.localPath))
        return false;
    std::erase(files(recordingsGroup), entry);
    return true;
}

void SongbookData::refreshDailySong() {
    const SongRecord* song = m_core.dailySong.getDailySong();
    // Without a daily song the id is empty, and `isDailySong` is then false for every song.
    m_dailySongId = song ? std::optional(song->file) : std::nullopt;
}

bool SongbookData::isFavorite(const SongRecord& song) const {
    return m_favorites.contains(song);
}

bool SongbookData::toggleFavorite(const SongRecord& song) {
    return m_favorites.toggle(song);
}

void SongbookData::addToRecent(const SongRecord& song) {
    auto& recent = m_core.settings.recentPlayed;
    // Taking out the earlier entry first keeps each song once: after a, b, c, playing c gives c,
    // a, b.
    std::erase(recent, song.file);
    recent.insert(recent.begin(), song.file);
    // The minimum lets this cut the list but never pad it with empty ids.
    recent.resize(std::min(recent.size(), SettingValues::mostRecentSongs));
    m_core.settings.saveSettings();
}

void SongbookData::load(bool rebuild) {
    // This is a copy, so the tab added next and later changes to groups do not reach the tabs kept
    // by `SongList2`.
    m_tabs = m_songList.getData(rebuild);
    m_tabs.insert(m_tabs.begin() + recordTab, {.name = StringKey::MIDI_RECORD_CATEGORY,
                                               .icon = "icon_midi_record.png",
                                               .list = {{"My Records", {}}, {"MIDI Songs", {}}}});
    setDefaultFavorite();
    // Must follow the insertion above, as it writes into the groups of the record tab. Since that
    // tab is new, a rebuild also drops the MIDI files found before.
    addRecordSong();
}

void SongbookData::setDefaultFavorite() {
    m_favorites.putBackDefaults();
}

// The two groups that are built empty get their songs here, from the settings as they are now;
// other groups return what was stored at the build.
std::vector<SongRecord> SongbookData::songsOf(const SongTab& tab, const SongGroup& group) const {
    if (tab.name != StringKey::CATEGORY_MY_SONGS)
        return group.songs;
    if (group.category == SongList2::favoritesGroup)
        return m_core.settings.favoriteSongs;
    return group.category == SongList2::recentGroup ? m_songList.getRecentSongs() : group.songs;
}

/// The daily song leads the top hits, and has no second row there.
std::vector<SongRecord> SongbookData::flatSongsOf(const SongTab& tab) const {
    std::vector<SongRecord> songs = tab.songs;
    if (tab.name == StringKey::CATEGORY_TOP_HITS && m_dailySongId) {
        // Erasing has to come before the insertion, or the new first row would be removed too.
        // With hits a, b, c and b as the daily song, the rows are b, a, c.
        std::erase_if(songs, [this](const SongRecord& song) { return isDailySong(song); });
        songs.insert(songs.begin(), *m_core.songData.getSongById(*m_dailySongId));
    }
    return songs;
}

SongbookData::Rows SongbookData::recordRows() const {
    Rows rows;
    // An empty group still shows its header, followed by a message in place of files. The kind
    // given to the rows is what tells recordings from found MIDI files later.
    const auto addGroup = [&](std::size_t index, Kind kind, StringKey emptyMessage) {
        const SongGroup& group = m_tabs[recordTab].list[index];
        rows.push_back({.kind = Kind::Header, .text = group.category});
        if (group.songs.empty())
            rows.push_back({.kind = Kind::Message, .text = m_core.getString(emptyMessage)});
        appendRows(rows, group.songs, kind, group.category);
    };
    addGroup(recordingsGroup, Kind::Recording, StringKey::SONGBOOK_NO_RECORD);
    addGroup(midiFilesGroup, Kind::MidiFile, StringKey::SONGBOOK_NO_MIDI);
    return rows;
}

} // namespace virelle
