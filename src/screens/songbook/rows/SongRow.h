#pragma once

#include "screens/songbook/rows/RowCard.h"

#include <array>

namespace virelle {

class InstrumentButtons;
class Sprite;
struct SongRecord;
struct SongStatus;
template <typename T>
struct PerInstrument;

/// The card of a catalogue song: title and author, rank, heart, stars or level, and Play.
class SongRow : public RowCard {
public:
    SongRow(Size rowSize, const SongRecord& song, const SongStatus& status);

    Signal<> playTapped;
    Signal<> heartTapped;
    Signal<> rankTapped;

    void setSelected(bool isSelected) override;
    void setFavorite(bool isFavorite);

    /// Null until they are added: most rows scroll past without ever needing them.
    InstrumentButtons* instrumentButtons() const { return m_instrumentButtons; }
    InstrumentButtons& addInstrumentButtons(const PerInstrument<bool>& isAvailable);

private:
    void addPlayButton();
    void addStatus(const SongRecord& song, const SongStatus& status);
    void addHeart();
    void addRank(const std::string& songId, int rank);
    double fromRight(double distance) const;

    Size m_size;
    std::array<Sprite*, 2> m_icons{};
    Sprite* m_heart = nullptr;
    InstrumentButtons* m_instrumentButtons = nullptr;
};

} // namespace virelle
