#pragma once

#include "screens/songbook/rows/RowCard.h"

namespace virelle {

class ActionZoomButton;
struct SongRecord;

/// The card of a recording or of a MIDI file: its title and path, PLAY, SHARE, and either DELETE or
/// a sign of whether it is being listened to.
class RecordRow : public RowCard {
public:
    RecordRow(Size rowSize, const SongRecord& entry, bool hasDeleteButton);

    Signal<> playPressed;
    Signal<> sharePressed;
    Signal<> deletePressed;

    void setListening(bool isListening);

private:
    void addPlayButton(double centre);
    ActionZoomButton& addPlainButton(const char* label, const char* icon, double iconHeight,
                                     double centre);

    Handle<DisplayObject> m_listen;
    Handle<DisplayObject> m_stop;
};

} // namespace virelle
