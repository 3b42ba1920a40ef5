/*
 * Builds the card of a published song on top of RowCard: the title goes to the base class, then
 * come the avatar, a credit line and a play button whose press is passed on as playPressed.
 */
#include "screens/community/portal/SharedSongRow.h"

#include "core/Device.h"
#include "engine/io/Text.h"
#include "online/Online.h"
#include "online/community/SharedSong.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "screens/songbook/rows/RowButtons.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/text/CutText.h"

#include <algorithm>

namespace virelle {

namespace {

/// What the avatar and the button leave to the texts is the row less this.
constexpr double takenWidth = 205;

/// These texts come from other players.
std::string onOneLine(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    return text;
}

// With author "Bach", sharer "Mia" and a pattern "Shared by <name>", the result is "Bach  ·
// Shared by Mia". Without an author the second part stands alone, and when another player's name
// is empty just the author is left.
std::string creditOf(const Ui& ui, const SharedSong& song, bool isOwn) {
    if (!isOwn && song.owner.displayName.empty())
        return song.author.value_or("");
    const std::string pattern =
        ui.getString(isOwn ? StringKey::PORTAL_SHARED_BY_YOU : StringKey::PORTAL_SHARED_BY);
    const std::string origin = replaceAll(pattern, "<name>", song.owner.displayName);
    return song.author ? *song.author + "  ·  " + origin : origin;
}

} // namespace

SharedSongRow::SharedSongRow(Online& online, Size rowSize, const SharedSong& song, bool isOwn)
    : RowCard(rowSize, onOneLine(song.title), rowSize.width - takenWidth * dp) {
    auto& avatar = add<AvatarFromNetwork>(online, {.user = song.owner, .size = 42 * dp});
    avatar.x = 41 * dp;
    avatar.load();
    // Cut to the width that the title also gets, so neither runs under the button.
    cutLongStringInTextObject(addSubtitle(onOneLine(creditOf(online.ui, song, isOwn))),
                              rowSize.width - takenWidth * dp);
    addPlayButton(*this, rowSize.width - playColumn * dp).performAction.connect(*this, [this] {
        playPressed.emit();
    });
}

} // namespace virelle
