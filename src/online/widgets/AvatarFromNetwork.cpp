/*
 * Picks the user's avatar as the picture to download and fits what arrives into a circle of the
 * wanted size.
 */
#include "online/widgets/AvatarFromNetwork.h"

#include "online/Online.h"
#include "online/account/User.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

/// The diameter of the circle in the mask picture.
constexpr double maskDiameter = 190;

ImageFromNetwork::Options imageOptions(const User& user,
                                       const AvatarFromNetwork::Options& options) {
    const Avatar avatar = user.getAvatar(options.user).value_or(Avatar{});
    return {avatar.filename, avatar.url, Avatar::folder, options.defaultImage};
}

} // namespace

AvatarFromNetwork::AvatarFromNetwork(Online& online, const Options& options)
    : ImageFromNetwork(online, imageOptions(online.user, options)), m_size(options.size) {}

// The default picture is only scaled to the diameter, with no mask.
void AvatarFromNetwork::doInAdditionShowDefault(Image& picture) {
    picture.scaleToWidth(m_size);
}

void AvatarFromNetwork::doInAdditionShowImage(Image& picture) {
    const double shorterSide = std::min(picture.width(), picture.height());
    // In the picture's own units, as the picture's scale applies on top. For 400 by 300 at size
    // 40, the mask grows by 300 / 190 to 300 wide, and 40 / 300 brings it to 40.
    const double maskScale = shorterSide / maskDiameter;
    picture.setScale(m_size / shorterSide);
    picture.mask =
        Mask{.picture = singleImage("avatar_mask.png"), .xScale = maskScale, .yScale = maskScale};
}

} // namespace virelle
