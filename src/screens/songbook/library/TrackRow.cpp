/*
 * Fills a row card for one track with an icon, the note count and two buttons, and passes their
 * presses on as the row's own signals. A press of LISTEN merely emits: the button's listening
 * state changes when `setSelected` is called.
 */
#include "screens/songbook/library/TrackRow.h"

#include "core/Device.h"
#include "music/SongLoader.h"
#include "screens/songbook/SongbookStyle.h"
#include "screens/songbook/rows/ListenButton.h"
#include "screens/songbook/rows/RowButtons.h"
#include "ui/button/ActionZoomButton.h"

namespace virelle {

namespace {

/// What the icon and the buttons leave to the name is the row less this.
constexpr double takenWidth = 320;
constexpr double listenColumn = 185;

} // namespace

TrackRow::TrackRow(Size rowSize, const TrackListEntry& track)
    : RowCard(rowSize, track.name, rowSize.width - takenWidth * dp), m_listen(add<ListenButton>()) {
    add<Sprite>(
        {.name = "icon_track.png", .height = 24 * dp, .color = songbookStyle::muted, .x = 41 * dp});
    addSubtitle("Notes: " + std::to_string(track.stepCount));

    // Measured back from the right edge, so a row 600 dp wide has it at 415 dp.
    m_listen.x = rowSize.width - listenColumn * dp;
    m_listen.pressed.connect(*this, [this] { listenPressed.emit(); });
    addPlayButton(*this, rowSize.width - playColumn * dp).performAction.connect(*this, [this] {
        playPressed.emit();
    });
}

void TrackRow::setSelected(bool isSelected) {
    RowCard::setSelected(isSelected);
    m_listen.setListening(isSelected);
}

} // namespace virelle
