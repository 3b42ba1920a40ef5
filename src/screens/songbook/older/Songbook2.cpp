/*
 * Runs the songbook popup, from its tabs to the song that is finally chosen. A category, a search
 * or a changed favourite yields a list of rows, which fillList stores in m_rows and the table
 * draws on demand through drawRow. m_rows, m_drawn and m_selectedRow share one index, so they have
 * to change together. initData must run before the popup is shown, since showing, hiding and
 * searching use the views it builds. Choosing a song flies the popup out first and emits
 * selectSong afterwards.
 */
#include "screens/songbook/older/Songbook2.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/ErrorGuard.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/views/InputField.h"
#include "engine/views/TableView.h"
#include "music/SongCollections.h"
#include "music/SongData.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/AnalyticsClient.h"
#include "screens/Services.h"
#include "screens/songbook/SongbookStyle.h"
#include "screens/songbook/older/CategoryStrip.h"
#include "screens/songbook/older/OlderSearchBar.h"
#include "screens/songbook/older/OlderSongRow.h"
#include "screens/songbook/older/OlderSongbookSizes.h"
#include "screens/songbook/older/SelectSongLayer.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/layout/Align.h"

#include <algorithm>
#include <cstring>

namespace virelle {

namespace {

namespace sizes = olderSongbook;
namespace style = songbookStyle;

constexpr char label[] = "Songbook2";
constexpr char midiExtension[] = ".mid";
// buildTabs inserts the favourites at this index, and selectCategory and refreshFavorites
// recognise them by it.
constexpr std::size_t favoritesTab = 1;
/// The tutorial points at the third song of the first category, under its group's header.
constexpr std::size_t tutorialRow = 3;
/// A short list gives the strip no reason to make room.
constexpr std::size_t rowsThatFit = 4;
constexpr Milliseconds tutorialDelay = 100ms;
constexpr Milliseconds nextTutorialDelay = 500ms;

} // namespace

// Draws nothing yet; the tabs and views come with initData.
Songbook2::Songbook2(Services& services)
    : Popup(services.ui, {.bgColor = Color::black(0)}), m_services(services),
      m_songList(services.core.songData),
      m_favorites(services.core.settings, services.core.songData), m_player(services) {}

void Songbook2::initData() {
    guarded(__func__, [this] {
        buildTabs();
        std::vector<SongRecord> everySong;
        // Tabs carry their translated names, so the author tab is found by asking for the same
        // string that buildTabs used.
        const std::string authors = m_services.ui.getString(StringKey::CATEGORY_AUTHOR);
        for (const Tab& tab : m_tabs) {
            if (tab.name != authors)
                continue;
            for (const SongGroup& group : tab.list)
                everySong.insert(everySong.end(), group.songs.begin(), group.songs.end());
        }
        m_search.init(std::move(everySong));
        // Must come before selectCategory, which uses the strip and the list.
        buildScreen();
        selectCategory(0);
    });
}

void Songbook2::buildTabs() {
    m_favorites.putBackDefaults();
    for (const SongTab& tab : m_songList.getData())
        m_tabs.push_back({.name = m_services.ui.getString(tab.name), .list = tab.list});
    // These songs go into songs and not list, so they appear without group headers and
    // playRandomSong passes them over.
    if (m_services.platform.log.debugMode())
        m_tabs.push_back({.name = testSongsName, .songs = testSongs()});
    // Done after the other tabs are in, because the position must exist: A, B, C becomes A,
    // favourites, B, C.
    m_tabs.insert(m_tabs.begin() + favoritesTab, {.name = favoritesName, .isFavorites = true});
}

std::vector<SongRecord> Songbook2::testSongs() const {
    const Path documents = m_services.platform.folders.documents;
    std::vector<SongRecord> songs;
    for (const FolderEntry& entry : listFolder(documents)) {
        // The comparison is case-sensitive.
        if (entry.isFolder || !entry.name.ends_with(midiExtension))
            continue;
        SongRecord song{.file = entry.name, .baseDir = documents};
        // Drops the four characters of the extension from the title only: "tune.mid" is titled
        // "tune" and keeps its full name in file.
        song.title = entry.name.substr(0, entry.name.size() - std::strlen(midiExtension));
        song.author = testSongsName;
        songs.push_back(std::move(song));
    }
    return songs;
}

void Songbook2::buildScreen() {
    const Bounds screen = screenBounds();
    content().add<Rectangle>(Rectangle::covering(screen, style::night));
    // The order of these calls is the stacking order: the strip lies over the list, and the header
    // over both.
    addList(screen);
    addStrip(screen);
    addHeader(screen);
}

void Songbook2::addHeader(const Bounds& screen) {
    const double height = sizes::headerHeight * dp;
    Group& header = content().add<Group>();
    header.setPosition({screen.left, screen.top});
    header.add<Rectangle>({.x = screen.width() / 2,
                           .y = height / 2,
                           .width = screen.width(),
                           .height = height,
                           .gradient = style::header});
    auto& close = header.add<ActionZoomButton>(
        {.sprite = "btn_close.png", .height = height, .x = height / 2, .y = height / 2});
    // The event is handed to hide as its last step, so it goes out once the popup has flown away.
    close.performAction.connect(*this, [this] { hide([this] { events.closeSongBook.emit(); }); });
    header.add<Text>({.text = m_services.ui.getString(StringKey::TITLE_SONGBOOK),
                      .font = Font::SystemBold,
                      .fontSize = 22 * dp,
                      .x = height + sizes::margin * dp,
                      .y = height / 2,
                      .anchorX = 0});
    // At most half the screen: a screen 500 dp wide gets a 250 dp bar instead of 300.
    const double searchWidth = std::min(sizes::searchWidth * dp, screen.width() / 2);
    m_searchBar = &header.add<OlderSearchBar>(searchWidth, sizes::searchHeight * dp);
    m_searchBar->setPosition({screen.width() - searchWidth / 2 - sizes::margin * dp, height / 2});
    m_searchBar->edited.connect(*this, [this](const std::string& text) { search(text); });
    m_searchBar->cleared.connect(*this, [this] { clearSearch(); });
}

void Songbook2::addList(const Bounds& screen) {
    const double top = screen.top + sizes::headerHeight * dp;
    // The bottom padding equals the strip's height, so the last row can be scrolled clear of it.
    auto& list = content().add<TableView>({.left = screen.left,
                                           .top = top,
                                           .width = screen.width(),
                                           .height = screen.bottom - top,
                                           .bottomPadding = sizes::stripHeight * dp});
    list.touched.connect(*this, [this](const TouchEvent& event) { followDrag(event); });
    m_list = list;
}

void Songbook2::addStrip(const Bounds& screen) {
    std::vector<std::string> names;
    for (const Tab& tab : m_tabs)
        names.push_back(tab.name);
    auto& strip = content().add<CategoryStrip>(names, screen.width());
    const double restY = screen.bottom - strip.stripHeight();
    strip.setPosition({screen.left, restY});
    // Must match the position just set, because the strip measures its hidden place from here.
    strip.setRestingPlace(restY);
    strip.chosen.connect(*this, [this](std::size_t category) {
        // Tapping the current category changes nothing. During a search no category is selected,
        // so each cell answers, even the one that was left.
        if (category != m_selectedCategory)
            selectCategory(category);
    });
    m_strip = strip;
}

void Songbook2::show(Action done) {
    show(false, std::move(done));
}

void Songbook2::show(bool isTutorial, Action done) {
    guarded("show", [&] {
        // Made visible before the flight begins; hide turns it off only when its own flight has
        // ended.
        m_searchBar->field().isVisible = true;
        flyIn([this, isTutorial, done = std::move(done)] {
            if (isTutorial) {
                showTutorialSelectSong();
            } else if (m_lastSelectedRow) {
                // hide leaves the selection in place, and onRowTouch ignores a row that is already
                // selected. Clearing it first lets the preview start again.
                m_selectedRow.reset();
                onRowTouch(*m_lastSelectedRow);
            }
            if (done)
                done();
        });
    });
}

void Songbook2::hide(Action done) {
    guarded("hide", [&] {
        // Kept for the next show, which selects this row again and resumes its preview.
        m_lastSelectedRow = m_selectedRow;
        m_player.stopPlaying();
        keyboard().clearFocus();
        flyOut([this, done = std::move(done)] {
            m_searchBar->field().isVisible = false;
            if (done)
                done();
        });
    });
}

bool Songbook2::onKeyEvent() {
    // A locked popup stays open, but the key still counts as handled.
    if (!lockBack)
        hide([this] { events.closeSongBook.emit(); });
    return true;
}

void Songbook2::selectCategory(std::optional<std::size_t> category) {
    guarded(__func__, [&] {
        // Choosing none only clears the mark in the strip. The list stays as it is, because
        // search, which asks for this, fills it next.
        if (!category) {
            m_selectedCategory.reset();
            m_strip->highlight(std::nullopt);
            return;
        }
        m_player.stopPlaying();
        m_selectedCategory = category;
        m_strip->highlight(category);
        fillList(rowsOf(m_tabs.at(*category)));
        // Favourites have no group header, so their first song is row 0; in a grouped tab row 0 is
        // the header and row 1 the first song. The check below skips an empty list and anything
        // that is not a song.
        const std::size_t first = *category == favoritesTab ? 0 : 1;
        if (first < m_rows.size() && m_rows[first].kind == Row::Kind::Song)
            onRowTouch(first);
    });
}

std::vector<Songbook2::Row> Songbook2::rowsOf(const Tab& tab) const {
    std::vector<Row> rows;
    const auto addSongs = [&rows](const std::vector<SongRecord>& songs) {
        for (const SongRecord& song : songs)
            rows.push_back({.kind = Row::Kind::Song, .song = song});
    };
    // Read from the settings at each call, so a change of favourites shows up when the rows are
    // built again. Without favourites the result is empty and no notice appears.
    if (tab.isFavorites) {
        addSongs(m_services.core.settings.favoriteSongs);
    } else if (!tab.list.empty()) {
        for (const SongGroup& group : tab.list) {
            rows.push_back({.kind = Row::Kind::Group, .text = group.category});
            addSongs(group.songs);
        }
    } else if (!tab.songs.empty()) {
        addSongs(tab.songs);
    } else {
        rows.push_back({.kind = Row::Kind::Notice, .text = "Songs will be available soon"});
    }
    return rows;
}

void Songbook2::fillList(std::vector<Row> rows) {
    // The selection and the drawn rows refer to the old rows by index, so they are dropped before
    // m_rows is replaced.
    m_selectedRow.reset();
    m_drawn.clear();
    m_list->deleteAllRows();
    m_rows = std::move(rows);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row::Kind kind = m_rows[i].kind;
        // In dp: 36 for a group header, 64 for a song and 128 for the notice.
        const double height = kind == Row::Kind::Group  ? sizes::groupRowHeight
                              : kind == Row::Kind::Song ? sizes::songRowHeight
                                                        : 2 * sizes::songRowHeight;
        // The callbacks keep the index and not the row, so m_rows must not be reordered or
        // shortened while these table rows exist.
        m_list->insertRow({.rowHeight = height * dp,
                           .rowColor = {Color::transparent(), Color::transparent()},
                           .onRender = [this, i](TableRow& row) { drawRow(row, i); },
                           .onSelect = [this, i](TableRow&) { onRowTouch(i); }});
    }
}

void Songbook2::drawRow(TableRow& row, std::size_t index) {
    const Row& entry = m_rows.at(index);
    const double middle = row.height() / 2;
    if (entry.kind == Row::Kind::Group) {
        // The header text starts here, and the line below it is inset by the same amount on both
        // sides.
        const double left = (RowCard::sideMargin + sizes::margin) * dp;
        row.add<Text>({.text = entry.text,
                       .font = Font::SystemBold,
                       .fontSize = 14 * dp,
                       .color = sizes::groupText,
                       .x = left,
                       .y = middle,
                       .anchorX = 0});
        row.add<Rectangle>({.x = row.width() / 2,
                            .y = row.height() - 1,
                            .width = row.width() - 2 * left,
                            .height = 1,
                            .color = sizes::groupLine});
        return;
    }
    if (entry.kind == Row::Kind::Notice) {
        row.add<Text>({.text = entry.text,
                       .fontSize = sizes::textSize * dp,
                       .color = style::mist,
                       .x = row.width() / 2,
                       .y = middle});
        return;
    }
    auto& song = row.add<OlderSongRow>(
        entry.song, OlderSongRow::Options{.rowSize = {row.width(), row.height()},
                                          .isFavorite = m_favorites.contains(entry.song),
                                          .levelText = levelTextOf(entry.song)});
    // The row's origin is at its left edge, half-way down, so only y needs setting.
    song.y = middle;
    // A row may be selected before it is drawn, or drawn again later, so it takes its state from
    // m_selectedRow here.
    song.setSelected(m_selectedRow == index);
    song.playTapped.connect(*this, [this, index] { playSong(index); });
    song.heartTapped.connect(*this, [this, index] { toggleFavorite(index); });
    // Replaces any earlier entry for this index, so that a selection recolours the row now on
    // screen.
    m_drawn[index] = song;
}

void Songbook2::onRowTouch(std::size_t index) {
    guarded(__func__, [&] {
        // Headers, notices and indexes past the end are ignored. So is the selected row, which
        // keeps a second tap from restarting its preview.
        if (index >= m_rows.size() || m_rows[index].kind != Row::Kind::Song ||
            m_selectedRow == index)
            return;
        if (m_selectedRow) {
            // A row not drawn yet yields an empty entry, hence the test; drawRow gives it the
            // right look later.
            if (OlderSongRow* previous = m_drawn[*m_selectedRow].get())
                previous->setSelected(false);
        }
        m_selectedRow = index;
        if (OlderSongRow* row = m_drawn[index].get())
            row->setSelected(true);
        m_player.previewRecordSong(m_rows[index].song);
    });
}

void Songbook2::playSong(std::size_t index) {
    guarded(__func__, [&] {
        // Selects the row first, so hide remembers it and the next show returns to it.
        onRowTouch(index);
        // A copy, because the event goes out only after the flight, when m_rows may have been
        // refilled.
        const SongRecord song = m_rows.at(index).song;
        m_services.plugins.analyticsClient.logEvent("SelectSong", scenes().currentSceneName(),
                                                    song.title, 1);
        hide([this, song] { events.selectSong.emit({.song = song}); });
    });
}

void Songbook2::toggleFavorite(std::size_t index) {
    guarded(__func__, [&] {
        // Nothing is redrawn when toggle returns false.
        if (m_favorites.toggle(m_rows.at(index).song))
            refreshFavorites();
    });
}

void Songbook2::refreshFavorites() {
    m_favorites.putBackDefaults();
    // Only in the favourites tab does a change add or remove rows. Elsewhere the same rows are
    // drawn again to update their hearts.
    if (m_selectedCategory == favoritesTab) {
        // fillList clears the selection, so the index is put aside and restored, held to the last
        // row: with row 4 selected and four rows left, it becomes 3. Setting it directly starts no
        // new preview.
        const auto selected = m_selectedRow;
        fillList(rowsOf(m_tabs[favoritesTab]));
        if (selected)
            m_selectedRow = std::min(*selected, m_rows.size() - 1);
        // Comes after the selection is restored, because drawRow reads it.
        m_list->reloadData();
    } else {
        m_drawn.clear();
        m_list->reloadData();
    }
}

std::string Songbook2::levelTextOf(const SongRecord& song) const {
    using enum StringKey;
    // Levels of 1 and below count as easy, 2 as medium and 3 and above as hard.
    const StringKey key = song.level <= 1   ? SONGBOOK_LEVEL_EASY
                          : song.level == 2 ? SONGBOOK_LEVEL_MEDIUM
                                            : SONGBOOK_LEVEL_HARD;
    return m_services.ui.getString(key);
}

void Songbook2::search(const std::string& text) {
    guarded(__func__, [&] {
        // True only for the first edit of a search. Later edits find no category selected and so
        // keep the one to return to.
        if (m_selectedCategory) {
            m_lastCategory = m_selectedCategory;
            selectCategory(std::nullopt);
        }
        // Needed here, since selectCategory returns before its own stop when given none.
        m_player.stopPlaying();
        // Results are plain songs without group headers, and none is selected, so no preview
        // starts until one is touched.
        std::vector<Row> rows;
        for (SongRecord& song : m_search.search(text))
            rows.push_back({.kind = Row::Kind::Song, .song = std::move(song)});
        fillList(std::move(rows));
    });
}

void Songbook2::clearSearch() {
    // Taking the value also empties it, so clearing twice, or without a search before it, does
    // nothing.
    if (const auto category = std::exchange(m_lastCategory, std::nullopt))
        selectCategory(category);
}

void Songbook2::followDrag(const TouchEvent& event) {
    const bool isIpad = m_services.platform.system.model.starts_with("iPad");
    // Group headers count as rows too. On an iPad or with a short list the strip ignores movement,
    // but it still gets the start and the release.
    m_strip->followDrag(event, m_rows.size() > rowsThatFit && !isIpad);
    if (event.isRelease()) {
        // A finger that pressed one play button may lift elsewhere on the list, so each row still
        // present is reset.
        for (const auto& [index, row] : m_drawn) {
            if (row)
                row->resetZoom();
        }
    }
}

void Songbook2::playRandomSong(bool isTutorial) {
    guarded(__func__, [&] {
        // Emits at once without hiding the popup, as do the other branch and playSongTutorial.
        if (isTutorial)
            return events.selectSong.emit({.song = songCollections::tutorialCarol()});
        const std::string authors = m_services.ui.getString(StringKey::CATEGORY_AUTHOR);
        std::vector<const SongRecord*> songs;
        for (const Tab& tab : m_tabs) {
            // Skipping these two keeps them from adding further entries for a song. One listed by
            // two of the remaining groups still has two chances.
            if (tab.isFavorites || tab.name == authors)
                continue;
            for (const SongGroup& group : tab.list) {
                for (const SongRecord& song : group.songs)
                    songs.push_back(&song);
            }
        }
        // With no songs there is nothing to draw from, so no event goes out.
        if (!songs.empty())
            events.selectSong.emit(
                {.song = *songs[m_services.platform.random.index(songs.size())]});
    });
}

void Songbook2::playSongTutorial() {
    guarded(__func__,
            [this] { events.selectSong.emit({.song = songCollections::tutorialSong()}); });
}

void Songbook2::showTutorialSelectSong() {
    guarded(__func__, [this] {
        // Holds the back key until finishTutorial releases it.
        setLockBack(true);
        selectCategory(0);
        // Brings the top of the list into view, so that the row to point at can be drawn.
        m_list->scrollTo(0);
        onRowTouch(tutorialRow);
        // The lift reads the position of a drawn row, so the list gets a moment to render first.
        timers().after(tutorialDelay, *this, [this] { liftPlayButton(); });
    });
}

void Songbook2::liftPlayButton() {
    OlderSongRow* row = m_drawn[tutorialRow].get();
    if (!row)
        return;
    // The row gives the point in its own coordinates. It goes through the content's space into
    // that of content(), which will be the layer's parent.
    const Point place = content().contentToLocal(row->localToContent(row->playButtonPosition()));
    auto& layer = content().add<SelectSongLayer>(place);
    layer.playTapped.connect(*this, [this] { finishTutorial(); });
    m_tutorialLayer = layer;
}

void Songbook2::finishTutorial() {
    if (m_tutorialLayer)
        m_tutorialLayer->removeSelf();
    setLockBack(false);
    ApplicationSettings& settings = m_services.core.settings;
    // Saved before the song starts, so the step counts as done from here on.
    settings.tutorialSelectSong = true;
    settings.saveSettings();
    // Starts the timer before playSong hides the popup, and only if that tutorial has not been
    // seen.
    if (!settings.tutorialOpenSongBook)
        timers().after(nextTutorialDelay, *this,
                       [this] { events.showTutorialOpenSongBook.emit(); });
    // Takes the same path as a tap on the row's own play button.
    playSong(tutorialRow);
}

void Songbook2::setLockBack(bool isLocked) {
    // onKeyEvent reads the popup's flag; the scene beneath has its own, which must agree. There
    // may be no current scene.
    lockBack = isLocked;
    if (Scene* host = scenes().currentScene())
        host->lockBack = isLocked;
}

void Songbook2::cleanUp() {
    guarded(__func__, [this] {
        m_player.stopPlaying();
        // A list or strip that is not there is passed over.
        if (m_list)
            m_list->removeSelf();
        if (m_strip)
            m_strip->removeSelf();
        m_drawn.clear();
        m_rows.clear();
    });
}

void Songbook2::guarded(const char* operation, const Action& action) {
    // Callers capture locals by reference, so the action has to run before this returns. They pass
    // __func__ outside the lambda, since inside it would name the lambda's call operator and not
    // the method.
    m_services.core.guard.run(label, operation, action);
}

} // namespace virelle
