#pragma once

#include "screens/chords/picker/ChordsPopup.h"

namespace virelle {

class ApplicationSettings;
class ChordSlot;
struct Services;

/// The chord slot bar: the player's own chords, kept in the settings, of which one is in force.
/// While its picker is open they can be added to, replaced and removed.
///
///     auto& bar = layer.add<ChordsSelect>(services);
///     bar.changeChord.connect(*this, [this](const ChordNotes& notes) { show(notes); });
///     bar.chooseFirst();
class ChordsSelect : public Group {
public:
    enum class Step { Next, Back };

    explicit ChordsSelect(Services& services);

    /// A slot has become the active one. An empty slot plays no string.
    Signal<const ChordNotes&> changeChord;
    /// The picker opens, and needs the bar in front of everything else.
    Signal<> toFrontPopupSetting;
    /// The picker has closed.
    Signal<> resumeGameplay;

    /// Does nothing when there are no chords, like `nextChord`.
    void chooseFirst();
    /// Wraps around at both ends.
    void nextChord(Step step);
    /// Goes to the side that the hand setting leaves free.
    void reconfigPosition();
    /// Sends the chord in force again, as the instrument now chosen fingers it.
    void followInstrument();

    void showPopup();
    /// Whether the picker is open.
    bool showSetting() const { return m_dimLayer.get() != nullptr; }

private:
    std::vector<ChordRecord>& chordsTable() const;
    bool isFilled(std::optional<std::size_t> slot) const;

    void init();
    void addSlot(std::size_t index);
    void showRemoveButtons();
    void onSlotTouched(std::size_t index);
    void changeStateButton(std::size_t index);

    void createPicker();
    /// Its choice is then on its way to the active slot, so the slots must stay as they are.
    bool isPickerClosing() const;
    void offerActiveSlot();
    void store(const ChordRecord& chord, ChordsPopup::Purpose action);
    void removeChord(std::size_t index);
    void hidePopup();

    Services& m_services;
    ApplicationSettings& m_settings;
    /// Its origin is its top-right corner.
    Group& m_group;
    std::vector<ChordSlot*> m_btnChord;
    /// The chosen chord, from which the steps count.
    std::optional<std::size_t> m_indexActive;
    /// The lit slot: that of the chosen chord, or an empty one.
    std::optional<std::size_t> m_btnActive;
    Handle<ChordsPopup> m_popupSetting;
    Handle<DisplayObject> m_dimLayer;
};

} // namespace virelle
