#include "screens/songbook/rows/RecordRow.h"

#include "core/Device.h"
#include "music/SongRecord.h"
#include "screens/songbook/SongbookStyle.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/button/ButtonWithFloatBackground.h"
#include "ui/icon/SimpleSongCover.h"
#include "ui/text/CutText.h"
#include "ui/widget/IconLabel.h"

namespace virelle {

namespace {

/// What the cover and the buttons leave to the texts is the row less this.
constexpr double takenWidth = 400;
// The centres of the columns, from the right edge.
constexpr double playColumn = 68;
constexpr double shareColumn = 172;
constexpr double thirdColumn = 275;

void keepTapsFromRow(DisplayObject& button) {
    button.tap.connect(button, [](const TapEvent&) { return true; });
}

} // namespace

RecordRow::RecordRow(Size rowSize, const SongRecord& entry, bool hasDeleteButton)
    : RowCard(rowSize, entry.title, rowSize.width - takenWidth * dp) {
    add<SimpleSongCover>({.size = 42 * dp}).x = 41 * dp;
    cutLongStringInTextObject(addSubtitle(entry.localPath.value().string()),
                              rowSize.width - takenWidth * dp);

    addPlayButton(rowSize.width - playColumn * dp);
    addPlainButton("SHARE", "icon_share.png", 20, rowSize.width - shareColumn * dp)
        .performAction.connect(*this, [this] { sharePressed.emit(); });

    const double third = rowSize.width - thirdColumn * dp;
    if (hasDeleteButton) {
        addPlainButton("DELETE", "ic_delete_white_24dp.png", 24, third)
            .performAction.connect(*this, [this] { deletePressed.emit(); });
    } else {
        m_listen = addPlainButton("LISTEN", "preview_3.png", 16, third);
        m_stop = addPlainButton("STOP", "songbook_stop.png", 24, third);
        setListening(false);
    }
}

void RecordRow::setListening(bool isListening) {
    if (!m_listen)
        return;
    m_listen->isVisible = !isListening;
    m_stop->isVisible = isListening;
}

void RecordRow::addPlayButton(double centre) {
    auto& play = add<ActionZoomButton>(
        {.sprite = "songbook_play_button.png",
         .width = 90 * dp,
         .height = 36 * dp,
         .label = Visual::of<IconLabel>(
             {.icon = Sprite::Options{.name = "btn_play.png", .height = 22 * dp},
              .label = {.text = "PLAY", .font = Font::SystemBold, .fontSize = 14 * dp},
              .gap = 2 * dp}),
         .x = centre});
    play.label()->x = -3 * dp;
    play.performAction.connect(*this, [this] { playPressed.emit(); });
    keepTapsFromRow(play);
}

ActionZoomButton& RecordRow::addPlainButton(const char* label, const char* icon, double iconHeight,
                                            double centre) {
    auto& button = add<ButtonWithFloatBackground>({.label = label,
                                                   .fontSize = 14 * dp,
                                                   .icon = icon,
                                                   .iconHeight = iconHeight * dp,
                                                   .labelColor = songbookStyle::muted,
                                                   .height = 48 * dp,
                                                   .width = 95 * dp,
                                                   .bgColor = Color::transparent()});
    button.x = centre;
    keepTapsFromRow(button);
    return button;
}

} // namespace virelle
