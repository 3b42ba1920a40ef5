/*
 * Lets the player pick a chord in three columns: a root and a type, which together fill the grid
 * of voicings, and then one voicing. A change in either list runs listChords(), a choice in the
 * grid enables the confirm button, and onAction() hides the popup and then emits the chord with
 * the purpose last given to setAction(). Closing it through onKeyEvent() emits hidePopup instead.
 * The columns must be built before the confirm button, which listens to the grid.
 */
#include "screens/chords/picker/ChordsPopup.h"

#include "core/Device.h"
#include "core/ErrorGuard.h"
#include "music/chords/ChordsData.h"
#include "screens/chords/picker/NameList.h"
#include "screens/chords/picker/VoicingGrid.h"
#include "screens/shell/PopupParts.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace virelle {

namespace {

// In design units.
constexpr double frameHeight = 410;
constexpr double sideMargin = 80;
constexpr double bottomMargin = 20;

// In dp.
constexpr double tallestRow = 48;
constexpr double rootListWidth = 100;
constexpr double typeListWidth = 130;
constexpr double titlePadding = 5;
constexpr double confirmMarkSize = 22;

constexpr double fewestRows = 5.5;
constexpr Color separatorColor = Color::black(0.15);

} // namespace

// A row is at most the frame's height divided by 5.5, so that five and a half rows fit: 410 design
// units cap it at about 74.5. m_rowHeight is computed from m_frame, which therefore has to be
// declared before it.
ChordsPopup::ChordsPopup(Ui& ui, ErrorGuard& guard)
    : Popup(ui), m_guard(guard),
      m_frame(Bounds::centred(
          {device().nativeWidth - 2 * sideMargin * deviceScale, frameHeight * deviceScale})),
      m_rowHeight(std::min(tallestRow * dp, m_frame.height() / fewestRows)) {
    setBackground(false);
    addTitledFrame(content(), {.size = m_frame.size(),
                               .headerHeight = m_rowHeight,
                               .title = ui.getString(StringKey::MENU_SELECT_CHORDS),
                               .titleSize = 0.35 * m_rowHeight,
                               .onClose = [this] { onKeyEvent(); }});
    addColumns();
    addConfirmButton();
    // Puts the frame's lower edge 20 design units above the bottom of the screen: m_frame.bottom
    // is 205 units below the centre, so the centre goes 225 units up.
    setContent(
        {device().centerX, device().nativeHeight - bottomMargin * deviceScale - m_frame.bottom});
}

void ChordsPopup::setAction(Purpose action) {
    m_action = action;
    m_confirmMark->setDisplayState(action == Purpose::Add ? "add" : "save");
}

void ChordsPopup::setInstrument(Instrument instrument) {
    // Stores the new instrument and compares the old one with it, so that an unchanged instrument
    // leaves the grid as it is.
    if (instrument == std::exchange(m_instrument, instrument))
        return;
    // Read before listChords() fills the grid anew; the same index is then chosen in the new list.
    const auto chosen = m_chordsList->chosen();
    listChords();
    if (chosen)
        m_chordsList->chordSelect(*chosen);
}

void ChordsPopup::setSelectedChord(int rootIndex, int typeIndex, int chordIndex) {
    guarded("setSelectedChord", [&] {
        m_rootList->setSelected(rootIndex);
        m_rootList->reveal(rootIndex);
        m_typeList->setSelected(typeIndex);
        m_typeList->reveal(typeIndex);
        // The voicing comes last, because its index counts within the list for the chosen root and
        // type.
        m_chordsList->chordSelect(chordIndex);
        m_chordsList->revealChosen();
    });
}

// Throws when one of the three choices is missing, so call it inside guarded(), as onAction()
// does.
ChordRecord ChordsPopup::getSelectedChord() const {
    const auto rootIndex = m_rootList->selectedRow();
    const auto typeIndex = m_typeList->selectedRow();
    const auto chordIndex = m_chordsList->chosen();
    if (!rootIndex)
        throw std::runtime_error("root note is not selected");
    if (!typeIndex)
        throw std::runtime_error("chord type is not selected");
    if (!chordIndex)
        throw std::runtime_error("select a chord");
    return chordsData::record(*rootIndex, *typeIndex, static_cast<int>(*chordIndex));
}

// Serves the close button too. The result is true even when the popup is not showing.
bool ChordsPopup::onKeyEvent() {
    if (showState())
        hide([this] { hidePopup.emit(); });
    return true;
}

void ChordsPopup::addColumns() {
    // On a narrow screen the lists give way to one column of diagrams.
    const double roomForLists = std::max(0.0, m_frame.width() - VoicingGrid::narrowest());
    // Both lists shrink by one factor when the room is short: 184 pixels for their 230 dp, at a dp
    // of one pixel, give 0.8, so they get 80 and 104 pixels. With no room left they have no width.
    const double unit = std::min<double>(dp, roomForLists / (rootListWidth + typeListWidth));
    // Two rows lie above the columns: the frame's header and the column titles.
    const double top = m_frame.top + 2 * m_rowHeight;
    const Bounds roots{m_frame.left, top, m_frame.left + rootListWidth * unit, m_frame.bottom};
    const Bounds types{roots.right, top, roots.right + typeListWidth * unit, m_frame.bottom};
    const Bounds grid{types.right, top, m_frame.right, m_frame.bottom};

    addColumnTitle(ui().getString(StringKey::SELECT_CHORD_ROOT), roots);
    addColumnTitle(ui().getString(StringKey::SELECT_CHORD_TYPE), types);
    // Kept, because listChords() replaces this title with the name of the chord.
    m_chordName = addColumnTitle(ui().getString(StringKey::SELECT_CHORD_NAME), grid);

    m_rootList = content().add<NameList>(roots, m_rowHeight, chordsData::root());
    m_typeList = content().add<NameList>(types, m_rowHeight, chordsData::type());
    m_chordsList = content().add<VoicingGrid>(grid);
    // Connected once the grid exists, since listChords() fills it.
    m_rootList->selectionChanged.connect(*this, [this] { listChords(); });
    m_typeList->selectionChanged.connect(*this, [this] { listChords(); });

    for (const double border : {roots.right, types.right})
        addSeparator({border, top - m_rowHeight, border, m_frame.bottom});
    addSeparator({m_frame.left, top, m_frame.right, top});
}

Text& ChordsPopup::addColumnTitle(const std::string& title, const Bounds& column) {
    return content().add<Text>({.text = title,
                                .font = Font::SystemBold,
                                .fontSize = 0.33 * m_rowHeight,
                                .color = palette::title,
                                .x = column.center().x,
                                .y = column.top - m_rowHeight / 2,
                                .maxWidth = column.width() - 2 * titlePadding * dp});
}

// The bounds may have no width or no height, as for the column borders; the flat side is then
// widened to one design unit.
void ChordsPopup::addSeparator(const Bounds& line) {
    content().add<Rectangle>({.x = line.center().x,
                              .y = line.center().y,
                              .width = std::max<double>(line.width(), deviceScale),
                              .height = std::max<double>(line.height(), deviceScale),
                              .color = separatorColor});
}

void ChordsPopup::addConfirmButton() {
    const auto mark = [](const char* name) {
        return Sprite::Options{.name = name, .width = confirmMarkSize * dp};
    };
    m_btnConfirm = addConfirmDisc(content(), {m_frame.right, m_frame.bottom});
    m_confirmMark = m_btnConfirm->add<Widget>(Widget::NoTouch);
    m_confirmMark->addDisplayStates(
        {{"add", mark("float_btn_add.png")}, {"save", mark("float_btn_done.png")}});
    // Needs the two display states added just above.
    setAction(Purpose::Add);

    m_btnConfirm->setEnabled(false);
    m_btnConfirm->performAction.connect(*this, [this] { onAction(); });
    m_chordsList->choiceChanged.connect(
        *this, [this] { m_btnConfirm->setEnabled(m_chordsList->chosen().has_value()); });
}

void ChordsPopup::listChords() {
    const auto rootIndex = m_rootList->selectedRow();
    const auto typeIndex = m_typeList->selectedRow();
    // Until both lists have a choice there is no chord to name or list.
    if (!rootIndex || !typeIndex)
        return;
    guarded("listChords", [&] {
        m_chordName->setText(chordsData::root().at(*rootIndex) + " " +
                             chordsData::type().at(*typeIndex));
        m_chordsList->list(chordsData::voicings(m_instrument, *rootIndex, *typeIndex));
    });
}

void ChordsPopup::onAction() {
    if (!showState())
        return;
    guarded("onAction", [this] {
        // The chord is read while the callback is being made, before hide() is called, so a
        // missing choice throws without hiding the popup. m_action is read only when the callback
        // runs.
        hide([this, chord = getSelectedChord()] { selectChord.emit(chord, m_action); });
    });
}

void ChordsPopup::guarded(std::string_view operation, const Action& action) {
    m_guard.run("ChordsPopup", operation, action);
}

} // namespace virelle
