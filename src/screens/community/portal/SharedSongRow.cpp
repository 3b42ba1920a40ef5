#include "screens/community/portal/SharedSongRow.h"

#include "core/Device.h"
#include "online/community/SharedSong.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "screens/songbook/rows/RowButtons.h"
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

std::string creditOf(const SharedSong& song, bool isOwn) {
    const std::string sharer = isOwn ? "you" : song.owner.displayName;
    const std::string origin = sharer.empty() ? "Shared song" : "Shared by " + sharer;
    return song.author ? *song.author + "  ·  " + origin : origin;
}

} // namespace

SharedSongRow::SharedSongRow(Online& online, Size rowSize, const SharedSong& song, bool isOwn)
    : RowCard(rowSize, onOneLine(song.title), rowSize.width - takenWidth * dp) {
    auto& avatar = add<AvatarFromNetwork>(online, {.user = song.owner, .size = 42 * dp});
    avatar.x = 41 * dp;
    avatar.load();
    cutLongStringInTextObject(addSubtitle(onOneLine(creditOf(song, isOwn))),
                              rowSize.width - takenWidth * dp);
    addPlayButton(*this, rowSize.width - playColumn * dp).performAction.connect(*this, [this] {
        playPressed.emit();
    });
}

} // namespace virelle
