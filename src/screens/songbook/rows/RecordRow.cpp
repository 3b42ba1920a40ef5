/*
 * Builds the card of a stored file from the shared row buttons, and passes each press on as a
 * signal without acting on it. The third column holds either the delete or the listen button, as
 * chosen once in the constructor.
 */
#include "screens/songbook/rows/RecordRow.h"

#include "core/Device.h"
#include "music/SongRecord.h"
#include "screens/songbook/rows/ListenButton.h"
#include "screens/songbook/rows/RowButtons.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/icon/SimpleSongCover.h"
#include "ui/text/CutText.h"

namespace virelle {

namespace {

/// What the cover and the buttons leave to the texts is the row less this.
constexpr double takenWidth = 400;
// In dp from the right edge, carrying on the spacing of 68 and 172, so that buttons 95 wide do not
// touch.
constexpr double thirdColumn = 275;

} // namespace

RecordRow::RecordRow(Size rowSize, const SongRecord& entry, bool hasDeleteButton)
    : RowCard(rowSize, entry.title, rowSize.width - takenWidth * dp) {
    add<SimpleSongCover>({.size = 42 * dp}).x = 41 * dp;
    cutLongStringInTextObject(addSubtitle(entry.localPath.value().string()),
                              rowSize.width - takenWidth * dp);

    addPlayButton(*this, rowSize.width - playColumn * dp).performAction.connect(*this, [this] {
        playPressed.emit();
    });
    addPlainButton(*this, "SHARE", "icon_share.png", 20, rowSize.width - secondColumn * dp)
        .performAction.connect(*this, [this] { sharePressed.emit(); });

    const double third = rowSize.width - thirdColumn * dp;
    if (hasDeleteButton) {
        addPlainButton(*this, "DELETE", "ic_delete_white_24dp.png", 24, third)
            .performAction.connect(*this, [this] { deletePressed.emit(); });
    } else {
        m_listen = add<ListenButton>();
        m_listen->x = third;
        m_listen->pressed.connect(*this, [this] { listenPressed.emit(); });
    }
}

// A row with a delete button has no listen button, so the call does nothing there and the host
// need not ask which kind it has.
void RecordRow::setListening(bool isListening) {
    if (m_listen)
        m_listen->setListening(isListening);
}

} // namespace virelle
