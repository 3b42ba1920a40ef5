/*
 * Fills a table view with songbook rows and keeps at most one of them selected. The view's
 * callbacks look a row up in m_rows by its index, so the two must change together and keep the
 * same order. Touches and calls to select go through moveSelection, which clears the old card
 * before the new one is painted, and then start a preview. A card may be missing while its row is
 * not drawn, so the selection, file state and marked part live here, and draw applies them again.
 */
#include "screens/songbook/rows/SongTable.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/views/TableView.h"
#include "screens/songbook/SongbookStyle.h"
#include "screens/songbook/rows/InstrumentButtons.h"
#include "screens/songbook/rows/RecordRow.h"
#include "screens/songbook/rows/RowActions.h"
#include "screens/songbook/rows/SongRow.h"
#include "ui/sprite/Sprite.h"

#include <algorithm>

namespace virelle {

namespace {

namespace style = songbookStyle;
using Kind = SongbookRow::Kind;

constexpr std::size_t rowsTriedFirst = 4;
constexpr Milliseconds slideInTime = 400ms;
constexpr Milliseconds slideBackTime = 250ms;
/// Lets the last file's buttons be scrolled clear of the floating menu.
constexpr double roomUnderFiles = 70;
/// The cards show a press themselves.
constexpr RowColor bareRow{.over = Color::transparent()};
/// Hides the cards that pass under it.
constexpr RowColor pinnedRow{.normal = style::night};

double heightOf(Kind kind) {
    if (kind == Kind::Header)
        return 36 * dp;
    return (kind == Kind::Message ? 1.2 : 1) * style::songRowHeight * dp;
}

void drawHeader(TableRow& row, const std::string& category) {
    const double margin = RowCard::sideMargin * dp;
    const double middle = row.height() / 2 + 2 * dp;
    const auto& label = row.add<Text>({.text = category,
                                       .font = Font::DecorativeBold,
                                       .fontSize = 18 * dp,
                                       .color = style::gold,
                                       .x = style::textLeft * dp,
                                       .y = middle,
                                       .anchorX = 0});
    const auto addRule = [&](double left, double right, Gradient::Direction fadesTowards) {
        row.add<Rectangle>({.x = left,
                            .y = middle,
                            .width = right - left,
                            .height = 1 * dp,
                            .anchorX = 0,
                            .gradient = Gradient{style::gold.withAlpha(0.55),
                                                 style::gold.withAlpha(0.05), fadesTowards}});
    };
    addRule(margin, label.x - margin, Gradient::Direction::Left);
    // The label is made first because this rule starts where its measured width ends.
    addRule(label.x + label.width() + margin, row.width() - margin, Gradient::Direction::Right);
}

void drawMessage(TableRow& row, const std::string& message) {
    row.add<Text>({.text = message,
                   .fontSize = 16 * dp,
                   .color = style::mist,
                   .x = row.width() / 2,
                   .y = row.height() / 2,
                   .width = 0.9 * row.width(),
                   .align = TextAlign::Center});
}

DisplayObject& addWatermark(TableView& view) {
    auto& violin = view.add<Sprite>({.name = "songbook_watermark.png",
                                     .height = 0.9 * view.height(),
                                     .color = Color::hex(0x8fb4ff, 0.08)});
    violin.toBack();
    return violin;
}

bool isLocked(const TableRow& row) {
    const auto* card = row.find<SongRow>();
    return card && card->instrumentButtons() && card->instrumentButtons()->isSlidingBack();
}

} // namespace

SongTable::SongTable(TableView& view, RowActions& actions, Options options)
    : m_view(view), m_actions(actions), m_options(options), m_watermark(addWatermark(view)) {
    actions.player.stopped.connect(*this, [this] { setFileState(FileState::Resting); });
    actions.recordingDeleted.connect(*this, [this](const SongRecord& entry) { removeRow(entry); });
}

void SongTable::setRows(std::vector<SongbookRow> rows) {
    // placeOf searches m_rows, so the new rows must be in place before the old selected row is
    // looked up in them. If its song is gone, m_selected becomes empty.
    const auto before = std::exchange(m_rows, std::move(rows));
    if (m_selected)
        m_selected = placeOf(before[*m_selected]);

    // m_rows is already filled here, since draw looks each row up there as soon as the view
    // renders it.
    m_view.deleteAllRows();
    for (const SongbookRow& row : m_rows) {
        const bool isPinned = m_options.pinsHeaders && row.kind == Kind::Header;
        m_view.insertRow({.rowHeight = heightOf(row.kind),
                          .rowColor = isPinned ? pinnedRow : bareRow,
                          .isCategory = isPinned,
                          .onRender = [this](TableRow& drawn) { draw(drawn); },
                          .onSelect = [this](TableRow& touched) { onRowTouch(touched); }});
    }
    // The blank row comes last and has no callbacks, so it needs no entry in m_rows: five files
    // give six table rows, and draw is not asked for index 5.
    if (std::ranges::any_of(m_rows, &SongbookRow::isFile))
        m_view.insertRow({.rowHeight = roomUnderFiles * dp, .rowColor = bareRow});
    // Pinned headers are opaque, and would cut it into strips.
    m_watermark.isVisible = !m_options.pinsHeaders && m_view.drawnRows().size() == m_view.numRows();
}

void SongTable::replaceRows(std::vector<SongbookRow> rows) {
    m_selected.reset();
    setRows(std::move(rows));
}

std::optional<std::size_t> SongTable::find(const std::string& songId) const {
    return placeOf({.song = {.file = songId}});
}

void SongTable::select(std::size_t index) {
    if (index >= m_rows.size() || !m_rows[index].hasSong())
        return;
    // Does nothing for the row that is already selected, so selecting it again only restarts its
    // preview.
    moveSelection(index);
    if (m_rows[index].isFile()) {
        m_actions.player.previewRecordSong(m_rows[index].song);
        // Set after the player call, so that a stopped signal sent while an old preview gives way
        // cannot leave the row at rest.
        setFileState(FileState::Listening);
    } else {
        showInstrumentButtons(slideInTime);
        previewSong(std::nullopt);
    }
}

void SongTable::selectFirstRow() {
    // Without any song this is m_rows.size(). Two headers alone give 2, which passes the test
    // against 4 and is then turned down by select as out of range.
    const std::size_t first = std::ranges::find_if(m_rows, &SongbookRow::hasSong) - m_rows.begin();
    if (first < rowsTriedFirst)
        select(first);
}

bool SongTable::selectAgain() {
    if (m_selected)
        select(*m_selected);
    return m_selected.has_value();
}

bool SongTable::hasCatalogueSongSelected() const {
    return m_selected && m_rows[*m_selected].kind == Kind::Song;
}

void SongTable::onPressButtonPlay(const TableRow& row) {
    if (!isLocked(row))
        m_actions.playSong.emit(m_rows.at(row.index()).song);
}

InstrumentButtons* SongTable::instrumentButtons() const {
    const auto* card = dynamic_cast<SongRow*>(selectedCard());
    return card ? card->instrumentButtons() : nullptr;
}

void SongTable::draw(TableRow& row) {
    const SongbookRow& item = m_rows[row.index()];
    if (item.kind == Kind::Header)
        drawHeader(row, item.text);
    else if (item.kind == Kind::Message)
        drawMessage(row, item.text);
    else if (item.isFile())
        drawFile(row, item);
    else
        drawSong(row, item.song);

    // An empty m_selected equals no index. A selected row that is drawn again gets its buttons at
    // once, with no slide.
    if (row.index() == m_selected) {
        paintSelection();
        showInstrumentButtons(0ms);
    }
}

// The handlers keep a song of their own, since their action may well replace the rows.
void SongTable::drawSong(TableRow& row, const SongRecord& song) {
    auto& card = row.add<SongRow>(row.localBounds().size(), song, m_actions.statusOf(song));
    // Only moves the selection, without a preview, as the song itself is about to play. The index
    // is read at the tap, since removeRow can shift the rows after this one was drawn.
    card.playTapped.connect(card, [this, &row, song] {
        moveSelection(row.index());
        m_actions.playSong.emit(song);
    });
    card.heartTapped.connect(
        card, [this, &card, song] { card.setFavorite(m_actions.toggleFavorite(song)); });
    card.rankTapped.connect(card, [this, id = song.file] { m_actions.openLeaderboard.emit(id); });
}

void SongTable::drawFile(TableRow& row, const SongbookRow& file) {
    const SongRecord& entry = file.song;
    auto& card = row.add<RecordRow>(row.localBounds().size(), entry, file.kind == Kind::Recording);
    card.playPressed.connect(card, [this, entry] { m_actions.playSong.emit(entry); });
    card.sharePressed.connect(card, [this, entry] { m_actions.publish.emit(entry); });
    card.deletePressed.connect(card, [this, entry] { m_actions.deleteRecording(entry); });
    if (m_options.listenButtonActs)
        card.listenPressed.connect(card, [this, &row] { onRowTouch(row); });
}

void SongTable::paintSelection() {
    RowCard* card = selectedCard();
    // A file card is unselected at Resting, selected at Active, and both selected and listening at
    // Listening. A catalogue card is selected whatever the state.
    if (auto* file = dynamic_cast<RecordRow*>(card)) {
        file->setSelected(m_fileState != FileState::Resting);
        file->setListening(m_fileState == FileState::Listening);
    } else if (card) {
        card->setSelected(true);
    }
}

void SongTable::showInstrumentButtons(Milliseconds time) {
    auto* card = dynamic_cast<SongRow*>(selectedCard());
    if (!card)
        return;
    if (!card->instrumentButtons()) {
        auto& made = card->addInstrumentButtons(m_actions.availableParts(m_rows[*m_selected].song));
        // Buttons that are sliding back still belong to the row left behind. The comparison
        // ignores their presses, which would otherwise preview that part of the newly selected
        // song.
        made.pressed.connect(*this, [this, &made](Instrument instrument) {
            if (&made == instrumentButtons())
                previewSong(instrument);
        });
    }
    card->instrumentButtons()->slideIn(time);
    if (m_markedPart)
        card->instrumentButtons()->mark(*m_markedPart);
}

void SongTable::onRowTouch(const TableRow& row) {
    if (isLocked(row))
        return;
    const bool isSelected = row.index() == m_selected;
    // Touching one file again and again goes from Listening to Active and back to Listening. A
    // selected catalogue song falls through both branches, and select turns down headers and
    // messages.
    if (isSelected && m_fileState == FileState::Listening) {
        // Stopping comes first: the stopped signal sets Resting, which could undo Active if that
        // were set before.
        m_actions.player.stopPlaying();
        setFileState(FileState::Active);
    } else if (!isSelected || m_rows[row.index()].isFile()) {
        select(row.index());
    }
}

void SongTable::moveSelection(std::size_t index) {
    if (index == m_selected)
        return;
    // Until m_selected changes, selectedCard and instrumentButtons answer for the old row, so it
    // is tidied up first. This call repaints a catalogue card as selected, so setSelected(false)
    // has to follow it.
    setFileState(FileState::Resting);
    if (RowCard* card = selectedCard())
        card->setSelected(false);
    if (InstrumentButtons* buttons = instrumentButtons())
        buttons->slideBack(slideBackTime);
    m_selected = index;
    m_markedPart.reset();
    paintSelection();
}

void SongTable::previewSong(std::optional<Instrument> instrument) {
    // The part is kept even if the card is out of sight, so that showInstrumentButtons can mark it
    // later. Callers make sure that a row is selected.
    const auto mark = [this](Instrument part) {
        m_markedPart = part;
        if (InstrumentButtons* buttons = instrumentButtons())
            buttons->mark(part);
    };
    m_actions.player.playPreview(m_rows[*m_selected].song, instrument, {*this, mark});
}

void SongTable::setFileState(FileState state) {
    m_fileState = state;
    paintSelection();
}

void SongTable::removeRow(const SongRecord& entry) {
    const std::size_t index = std::ranges::find(m_rows, entry, &SongbookRow::song) - m_rows.begin();
    if (index == m_rows.size())
        return;
    if (index == m_selected) {
        m_actions.player.stopPlaying();
        m_selected.reset();
    } else if (m_selected > index) {
        // With row 5 selected, removing row 2 makes it 4. An empty m_selected compares less than
        // any index and stays empty.
        --*m_selected;
    }
    m_rows.erase(m_rows.begin() + index);
    // m_rows shrinks first, because the view may now draw rows that moved up, and draw looks them
    // up by their new index.
    m_view.deleteRows({index});
}

/// A song can be listed in several groups, of which its own is preferred.
std::optional<std::size_t> SongTable::placeOf(const SongbookRow& sought) const {
    std::optional<std::size_t> place;
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        const SongbookRow& row = m_rows[index];
        if (row.song.file != sought.song.file || row.song.localPath != sought.song.localPath)
            continue;
        // If the song stands at 3, 8 and 12 and only 12 has the sought text, 12 is returned; if
        // none has it, the first, 3, is.
        if (row.text == sought.text)
            return index;
        place = place.value_or(index);
    }
    return place;
}

RowCard* SongTable::selectedCard() const {
    // Null when nothing is selected, or when the selected row is not at hand or has no card, so
    // callers must check.
    const TableRow* row = m_selected ? m_view.getRowAtIndex(*m_selected) : nullptr;
    return row ? row->find<RowCard>() : nullptr;
}

} // namespace virelle
