#pragma once

#include "screens/songbook/rows/RowCard.h"

namespace virelle {

class ListenButton;
struct TrackListEntry;

/// The card of one track of a MIDI file: its name, how many notes it has, LISTEN and PLAY.
class TrackRow : public RowCard {
public:
    TrackRow(Size rowSize, const TrackListEntry& track);

    Signal<> listenPressed;
    Signal<> playPressed;

    /// Selected is the track that is being listened to.
    void setSelected(bool isSelected) override;

private:
    ListenButton& m_listen;
};

} // namespace virelle
