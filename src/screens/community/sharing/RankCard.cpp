/*
 * Builds a player's card from a table of fixed measurements. The constructor gets the row for its
 * style from lookOf() and hands it to the add methods, which place the face, name and score, stars
 * and badge by it. Positions count from the card's centre, with x to the right and y downwards, so
 * a name at -34 stands above a score at 40. The face has to be added first, since later children
 * are drawn over earlier ones.
 */
#include "screens/community/sharing/RankCard.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/community/LeaderboardData.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "ui/frame/PopupBg.h"
#include "ui/sprite/Sprite.h"
#include "ui/text/CutText.h"

namespace virelle {

// Everything that differs between the styles, so that the add methods need not know which style
// they draw.
struct RankCard::Look {
    struct Line {
        double fontSize = 0;
        double y = 0;
        Color color;
    };
    /// It hangs from the card's top edge, above the stars.
    struct Badge {
        const char* image = nullptr;
        double fontSize = 0;
        /// Of the number above the badge's middle, to clear the notch at its foot.
        double lift = 0;
    };

    Size size;
    /// Without one the card is ivory.
    std::optional<Gradient> gradient;
    // The avatar's centre. Name and score are placed from it, so moving it moves them too.
    double avatarX = 0;
    double avatarSize = 0;
    /// From the avatar's centre to the left edge of name and score.
    double textOffset = 0;
    // The room for the name before it is cut. In the Own style the name starts at -228 + 75 = -153
    // and may reach 177, while the card ends at 307.
    double nameWidth = 0;
    Line name;
    Line score;
    // The centre of the middle star. The badge takes its x from here as well.
    Point stars;
    double starSize = 0;
    std::optional<Badge> badge;
};

namespace {

constexpr char placeholderName[] = ">>> ME <<<";
constexpr Color earnedStar = Color::rgb(255, 206, 32);
constexpr Color unearnedStar = Color::rgb(105, 105, 105);
// From one star's centre to the next, in star sizes: 57.6 for stars of 48.
constexpr double starSpacing = 1.2;
// Keeps the corners in proportion: a radius of about 14 on a card 108 high, and 21 on one 162
// high.
constexpr double cornerShareOfHeight = 0.13;

constexpr Gradient across(Color left, Color right) {
    return {left, right, Gradient::Direction::Right};
}

} // namespace

RankCard::RankCard(Online& online, const LeaderboardRecord& record, int rank, Style style) {
    const Look& look = lookOf(style);
    // True for Winner, Single and Own, the three styles that show the player.
    const bool isOwn = style != Style::Up && style != Style::Down;
    addFace(look);

    // The player's own avatar comes from the account, a neighbour's from the leaderboard row.
    const UserProfile& pictured = isOwn ? online.user.userData : record.user;
    auto& avatar = add<AvatarFromNetwork>(online, {.user = pictured, .size = look.avatarSize});
    avatar.x = look.avatarX;
    avatar.load();

    // A player who is signed out has no name by choice; an account has none by accident.
    const bool lacksName = isOwn && !record.me && record.user.displayName.empty();
    addNameAndScore(look, lacksName ? placeholderName : record.user.displayName,
                    record.scoreViolin);
    addStars(look, record.starViolin);
    if (look.badge)
        addBadge(look, rank);
}

const RankCard::Look& RankCard::lookOf(Style style) {
    constexpr Color grey = Color::rgb(101, 101, 101);
    constexpr Color green = Color::rgb(23, 211, 116);
    // The cards above and below the player share all measurements and differ in gradient, score
    // colour and badge image.
    constexpr auto neighbour = [](Gradient gradient, Color scoreColor, const char* badge) {
        return Look{.size = {462, 108},
                    .gradient = gradient,
                    .avatarX = -180,
                    .avatarSize = 66,
                    .textOffset = 55,
                    .nameWidth = 250,
                    .name = {22, -22, Color::rgb(32, 75, 110, 0.9)},
                    .score = {24, 22, scoreColor},
                    .stars = {172, 22},
                    .starSize = 24,
                    .badge = Look::Badge{badge, 22, 6}};
    };
    // In the order of the styles.
    static const Look looks[] = {
        {.size = {808, 200},
         .avatarX = -262,
         .avatarSize = 115,
         .textOffset = 96,
         .nameWidth = 530,
         .name = {28, -34, grey},
         .score = {40, 40, green},
         .stars = {272, 44},
         .starSize = 48},
        {.size = {700, 200},
         .avatarX = -254,
         .avatarSize = 115,
         .textOffset = 96,
         .nameWidth = 470,
         .name = {28, -34, grey},
         .score = {40, 34, green},
         .stars = {214, 42},
         .starSize = 46},
        {.size = {614, 162},
         .gradient = across(Color::hex(0xfff3cf), Color::hex(0xf6c453)),
         .avatarX = -228,
         .avatarSize = 96,
         .textOffset = 75,
         .nameWidth = 330,
         .name = {26, -35, Color::rgb(135, 88, 8)},
         .score = {30, 35, Color::hex(0xb8380c)},
         .stars = {225, 38},
         .starSize = 32,
         .badge = Look::Badge{"sharing_flag_red.png", 32, 10}},
        neighbour(across(Color::rgb(182, 255, 213), Color::rgb(47, 199, 140)),
                  Color::rgb(35, 167, 89), "sharing_flag_green.png"),
        neighbour(across(Color::rgb(182, 239, 255), Color::rgb(60, 163, 215)),
                  Color::rgb(35, 108, 167), "sharing_flag_blue.png"),
    };
    // The style's value is the index: Own is 2 and gets the red badge. A style added to the enum
    // needs its row at the same place here, or this reads the wrong row or past the end.
    return looks[static_cast<std::size_t>(style)];
}

void RankCard::addFace(const Look& look) {
    const auto [width, height] = look.size;
    if (look.gradient) {
        add<Rectangle>({.width = width,
                        .height = height,
                        .cornerRadius = cornerShareOfHeight * height,
                        .gradient = look.gradient});
    } else {
        add<PopupBg>({.width = width,
                      .height = height,
                      .image = "card_bg.png",
                      .baseScale = 0.7 * dp / deviceScale});
    }
}

// Both lines start at the same left edge, which for Winner is -262 + 96 = -166. Only the name is
// cut to fit; the score is written whole.
void RankCard::addNameAndScore(const Look& look, const std::string& name, int score) {
    const auto addLine = [&](const std::string& text, const Look::Line& line) -> Text& {
        return add<Text>({.text = text,
                          .font = Font::SystemBold,
                          .fontSize = line.fontSize,
                          .color = line.color,
                          .x = look.avatarX + look.textOffset,
                          .y = line.y,
                          .anchorX = 0});
    };
    cutLongStringInTextObject(addLine(name, look.name), look.nameWidth);
    addLine(std::to_string(score), look.score);
}

void RankCard::addStars(const Look& look, double earned) {
    // Star 2 stands at the given point and the others one step to each side: for Single, at 158.8,
    // 214 and 269.2. The earned count may be fractional and only whole stars light up, so 2.5
    // lights two.
    for (int star = 1; star <= 3; ++star) {
        add<Sprite>({.image = "sharing_star_white.png",
                     .height = look.starSize,
                     .color = star <= earned ? earnedStar : unearnedStar,
                     .x = look.stars.x + (star - 2) * starSpacing * look.starSize,
                     .y = look.stars.y});
    }
}

// Call it only for a look that has a badge, as the constructor does. Winner and Single have none,
// so their rank is not shown on the card.
void RankCard::addBadge(const Look& look, int rank) {
    // Drawn at the image's own size, so its height is known only once the sprite exists, and y
    // follows from it.
    auto& flag = add<Sprite>({.image = look.badge->image, .scale = 1, .x = look.stars.x});
    // Lines up the two top edges: on a card 162 high, a flag 62 high gets y = -50, and its top is
    // at -81 like the card's.
    flag.y = (flag.height() - look.size.height) / 2;
    add<Text>({.text = std::to_string(rank),
               .font = Font::SystemBold,
               .fontSize = look.badge->fontSize,
               .x = flag.x,
               .y = flag.y - look.badge->lift});
}

} // namespace virelle
