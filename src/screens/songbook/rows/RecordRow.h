#pragma once

#include "screens/songbook/rows/RowCard.h"

namespace virelle {

class ListenButton;
struct SongRecord;

/// The card of a recording or of a MIDI file: its title and path, PLAY, SHARE, and either DELETE or
/// a sign of whether it is being listened to.
class RecordRow : public RowCard {
public:
    RecordRow(Size rowSize, const SongRecord& entry, bool hasDeleteButton);

    Signal<> playPressed;
    Signal<> sharePressed;
    Signal<> deletePressed;
    Signal<> listenPressed;

    void setListening(bool isListening);

private:
    Handle<ListenButton> m_listen;
};

} // namespace virelle
