/*
 * Keeps the chord list in the settings, the slots on screen and the picker in step. A change to
 * the list goes through `init`, which rebuilds the slots and saves, and `changeStateButton` then
 * lights a slot and sends out its notes. The lit slot may be empty, while the chosen chord stays
 * that of the last filled slot lit, so stepping can go on from it. The dim layer's handle doubles
 * as the flag for an open picker, so the remove buttons have to be refreshed after that layer
 * comes or goes.
 */
#include "screens/chords/slots/ChordsSelect.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/settings/ApplicationSettings.h"
#include "music/chords/ChordsData.h"
#include "screens/Services.h"
#include "screens/chords/slots/ChordSlot.h"

namespace virelle {

namespace {

constexpr std::size_t columnCount = 4;
constexpr double sideMarginOfScreen = 0.15;

// In slots.
constexpr Size barSize{5, 2.6};
constexpr double edgeToSlotCentre = 0.7;
constexpr double slotPitch = 1.2;

// Measured from the bar's top-right corner, hence the negative x. Index 0 lies at (-4.3, 0.7)
// slots, index 3 at (-0.7, 0.7) and index 5 at (-3.1, 1.9). The bar's height of 2.6 is thus 0.7 +
// 1.2 + 0.7, which is two rows.
Point placeOfSlot(std::size_t index) {
    const std::size_t row = index / columnCount;
    const std::size_t fromRight = columnCount - 1 - index % columnCount;
    return Point{-edgeToSlotCentre - slotPitch * static_cast<double>(fromRight),
                 edgeToSlotCentre + slotPitch * static_cast<double>(row)} *
           ChordSlot::size();
}

} // namespace

ChordsSelect::ChordsSelect(Services& services)
    : m_services(services), m_settings(services.core.settings), m_group(add<Group>()) {
    // `chordsTable` dereferences this optional unchecked, so it has to be filled before `init`.
    if (!m_settings.chordsTable)
        m_settings.chordsTable = chordsData::defaultChords();
    init();
    reconfigPosition();
}

void ChordsSelect::chooseFirst() {
    if (isFilled(0))
        changeStateButton(0);
}

void ChordsSelect::nextChord(Step step) {
    if (!m_indexActive || showSetting())
        return;
    const std::size_t count = chordsTable().size();
    // A step back adds `count - 1` instead of subtracting 1, as the index is unsigned: with 4
    // chords, 0 goes to 3.
    changeStateButton((*m_indexActive + (step == Step::Next ? 1 : count - 1)) % count);
}

void ChordsSelect::reconfigPosition() {
    const double margin = sideMarginOfScreen * device().nativeWidth;
    // The group's x is its right edge, so on the left side the bar's own width comes on top of the
    // margin.
    m_group.x = m_settings.isLeftHanded() ? margin + barSize.width * ChordSlot::size()
                                          : device().nativeWidth - margin;
}

void ChordsSelect::followInstrument() {
    // Choosing the lit slot again is enough: the notes are looked up for the present instrument
    // and sent even if the index is the same.
    if (m_btnActive)
        changeStateButton(*m_btnActive);
}

void ChordsSelect::showPopup() {
    if (showSetting())
        return;
    // From here on `showSetting` is true, which `showRemoveButtons` below relies on. The slots go
    // in front of the layer to stay within reach of touches.
    m_dimLayer = add<Rectangle>({.x = device().centerX,
                                 .y = device().centerY,
                                 .width = device().nativeWidth,
                                 .height = device().nativeHeight,
                                 .color = Color::black(0.2)});
    blockTouchesAndTaps(*m_dimLayer);
    m_group.toFront();
    showRemoveButtons();

    if (!m_popupSetting)
        createPicker();
    m_popupSetting->setInstrument(m_settings.instrument);
    offerActiveSlot();
    m_popupSetting->show();
    toFrontPopupSetting.emit();
}

std::vector<ChordRecord>& ChordsSelect::chordsTable() const {
    return *m_settings.chordsTable;
}

bool ChordsSelect::isFilled(std::optional<std::size_t> slot) const {
    return slot && *slot < chordsTable().size();
}

/// Builds the slots anew from the list, none of them lit, and saves the list.
void ChordsSelect::init() {
    // The pointers and the lit index go before the slots are destroyed, so that
    // `changeStateButton` cannot reach an old one.
    m_btnChord.clear();
    m_btnActive.reset();
    m_group.removeAllChildren();
    m_group.add<Rectangle>({.width = barSize.width * ChordSlot::size(),
                            .height = barSize.height * ChordSlot::size(),
                            .anchorX = 1,
                            .anchorY = 0,
                            .color = Color::black(0.1)});
    for (std::size_t index = 0; index < SettingValues::mostChords; ++index)
        addSlot(index);
    showRemoveButtons();
    m_settings.saveSettings();
}

void ChordsSelect::addSlot(std::size_t index) {
    auto& slot = m_group.add<ChordSlot>(isFilled(index) ? std::optional(chordsTable()[index])
                                                        : std::nullopt);
    slot.setPosition(placeOfSlot(index));
    slot.performAction.connect(*this, [this, index] { onSlotTouched(index); });
    slot.removeChord.connect(*this, [this, index] { removeChord(index); });
    m_btnChord.push_back(&slot);
}

void ChordsSelect::showRemoveButtons() {
    for (ChordSlot* slot : m_btnChord)
        slot->setRemovable(showSetting());
}

void ChordsSelect::onSlotTouched(std::size_t index) {
    // A new active slot at this point would make a pending replacement land on the wrong chord.
    if (isPickerClosing())
        return;
    changeStateButton(index);
    if (!showSetting()) {
        if (!isFilled(index))
            showPopup();
        return;
    }
    // With the picker open, a filled slot also loads its chord there; an empty one leaves the
    // picker's choice alone and only switches it to adding.
    offerActiveSlot();
    if (isFilled(index)) {
        const ChordRecord& chord = chordsTable()[index];
        m_popupSetting->setSelectedChord(chord.rootIndex, chord.typeIndex, chord.chordIndex);
    }
}

void ChordsSelect::changeStateButton(std::size_t index) {
    if (m_btnActive)
        m_btnChord[*m_btnActive]->setActive(false);
    m_btnChord[index]->setActive(true);
    m_btnActive = index;
    // An empty slot is lit without becoming the chosen chord, and sends empty notes.
    if (isFilled(index))
        m_indexActive = index;
    changeChord.emit(isFilled(index)
                         ? chordsData::notesOn(m_settings.instrument, chordsTable()[index])
                         : ChordNotes{});
}

void ChordsSelect::createPicker() {
    m_popupSetting = add<ChordsPopup>(m_services.ui, m_services.core.guard);
    // Gives the first showing a complete choice to start from; later showings reuse the same
    // picker.
    m_popupSetting->setSelectedChord(0, 0, 0);
    m_popupSetting->hidePopup.connect(*this, [this] { hidePopup(); });
    m_popupSetting->selectChord.connect(
        *this, [this](const ChordRecord& chord, ChordsPopup::Purpose action) {
            store(chord, action);
            hidePopup();
        });
}

bool ChordsSelect::isPickerClosing() const {
    return showSetting() && !m_popupSetting->showState();
}

void ChordsSelect::offerActiveSlot() {
    m_popupSetting->setAction(isFilled(m_btnActive) ? ChordsPopup::Purpose::Save
                                                    : ChordsPopup::Purpose::Add);
}

void ChordsSelect::store(const ChordRecord& chord, ChordsPopup::Purpose action) {
    const bool isNew = action == ChordsPopup::Purpose::Add;
    // A new chord goes to the end of the list, whichever empty slot was touched: with 3 chords and
    // slot 6 lit, it lands in slot 3. Replacing is offered only for a filled active slot, so a
    // chosen index exists then.
    const std::size_t index = isNew ? chordsTable().size() : m_indexActive.value();
    if (isNew)
        chordsTable().push_back(chord);
    else
        chordsTable()[index] = chord;
    init();
    changeStateButton(index);
}

void ChordsSelect::removeChord(std::size_t index) {
    if (!showSetting() || isPickerClosing())
        return;
    // The index is within the list, as only filled slots have a remove button.
    chordsTable().erase(chordsTable().begin() + static_cast<std::ptrdiff_t>(index));
    init();
    if (chordsTable().empty()) {
        m_indexActive.reset();
        offerActiveSlot();
    } else {
        // The last remaining chord becomes active, whichever was removed: taking slot 0 out of
        // three lights slot 1.
        changeStateButton(chordsTable().size() - 1);
    }
}

void ChordsSelect::hidePopup() {
    // Empties the handle, so the remove buttons are hidden by the next call.
    m_dimLayer->removeSelf();
    showRemoveButtons();
    resumeGameplay.emit();
}

} // namespace virelle
