/*
 * Builds a popup card with a ribbon title, the daily song, three ranked places and two buttons,
 * then scales the finished card to the screen. The song and the standings are read once, during
 * construction, so what arrives later does not change an open card. Both buttons and the key
 * handler end in leave(), which hides the popup and emits one of its two signals when the hiding
 * is done. On the way to the song, playNow() may first put a question about notifications; a flag
 * in the settings keeps it from being put again.
 */
#include "screens/community/challenge/PopupTopChallenge.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/language/Localizer.h"
#include "core/settings/ApplicationSettings.h"
#include "core/songs/DailySong.h"
#include "engine/display/Text.h"
#include "music/SongRecord.h"
#include "online/Online.h"
#include "online/community/ChallengeStandings.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "plugins/Plugins.h"
#include "plugins/push/PushNotifications.h"
#include "screens/community/challenge/ChallengeColors.h"
#include "screens/shell/PopupParts.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/frame/RoundedBackground.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"
#include "ui/text/CutText.h"

#include <algorithm>
#include <array>

namespace virelle {

namespace {

// In dp, from the frame's centre.
constexpr Size frameSize{550, 315};
constexpr double titleY = -122;
constexpr double ribbonHeight = 44;
constexpr double subtitleY = -74;
constexpr double middleY = 12;
constexpr double songIconX = -228;
constexpr double songTextX = -206;
constexpr double songTextWidth = 240;
constexpr double songLinePitch = 44;
constexpr Size barSize{170, 34};
constexpr double barLeft = 70;
constexpr double barPitch = 38;
constexpr Size buttonSize{150, 42};
constexpr Point buttonOffset{90, 116};

constexpr double largestScale = 1.5;

/// Gold, silver and bronze.
constexpr std::array<Gradient, 3> barColors{{
    {Color::hex(0xd98a06), Color::hex(0xf2b632), Gradient::Direction::Right},
    {Color::hex(0x66739b), Color::hex(0x9eaacb), Gradient::Direction::Right},
    {Color::hex(0xa85c26), Color::hex(0xd8955c), Gradient::Direction::Right},
}};

/// Smaller on a narrow phone, and larger on a tablet.
double scaleForScreen() {
    const Bounds screen = screenBounds();
    // The tightest of three limits wins: 92% of the screen's width, 87.5% of its height, and the
    // cap. A screen of 640 by 360 dp gives 0.92 * 640 / 550 = 1.07, 0.875 * 360 / 315 = 1 and 1.5,
    // so the card keeps its size. One of 1280 by 800 dp gives 2.14 and 2.22, and the cap of 1.5
    // holds.
    return std::min({0.92 * screen.width() / (frameSize.width * dp),
                     0.875 * screen.height() / (frameSize.height * dp), largestScale});
}

} // namespace

PopupTopChallenge::PopupTopChallenge(Core& core, Online& online)
    : Popup(online.ui, {.removeOnHide = true}), m_core(core), m_online(online),
      m_card(content().add<Group>()) {
    addPlainFrame(m_card, {frameSize.width * dp, frameSize.height * dp});
    addTitle();

    // The song may be null. Both lines are drawn even then, with fixed words in place of the title
    // and the author.
    const SongRecord* song = core.dailySong.getDailySong();
    addSongLine("shape_songname_result.png", song ? song->title : "Title",
                middleY - songLinePitch / 2);
    addSongLine("shape_author_result.png", song ? song->author : "Author",
                middleY + songLinePitch / 2);
    // The number of colours decides the number of places, so addPlace() has a gradient for every
    // index that it gets.
    for (std::size_t index = 0; index < barColors.size(); ++index)
        addPlace(index);

    // Goes through the key handler, so that the button and the key cannot come to differ in their
    // outcome.
    addButton(StringKey::BUTTON_OK_GOT_IT, palette::blue, -buttonOffset.x,
              [this] { onKeyEvent(); });
    addButton(StringKey::BUTTON_PLAY_NOW, challengeColors::orange, buttonOffset.x,
              [this] { playNow(); });
    // Scaling the group once lets all its children be laid out in plain dp, without a factor of
    // their own.
    m_card.setScale(scaleForScreen());
    setContent(screenBounds().center());
}

void PopupTopChallenge::addTitle() {
    const Localizer& localizer = ui().localizer;
    addRibbon(m_card,
              {.cardWidth = frameSize.width * dp,
               .height = ribbonHeight * dp,
               .y = titleY * dp,
               .title = localizer.toUpperCase(ui().getString(StringKey::TITLE_TODAY_CHALLENGE)),
               .font = localizer.getFontConfig().bold});
    m_card.add<Text>({.text = ui().getString(StringKey::TITLE_POPUP_CHALLENGE),
                      .font = Font::SystemBold,
                      .fontSize = 16 * dp,
                      .color = palette::body,
                      .y = subtitleY * dp,
                      .width = 0.8 * frameSize.width * dp,
                      .align = TextAlign::Center});
}

void PopupTopChallenge::addSongLine(const std::string& icon, const std::string& text,
                                    double lineY) {
    m_card.add<Sprite>({.name = icon,
                        .height = 24 * dp,
                        .color = palette::blue,
                        .x = songIconX * dp,
                        .y = lineY * dp});
    m_card.add<Text>({.text = text,
                      .font = Font::SystemBold,
                      .fontSize = 16 * dp,
                      .color = palette::title,
                      .x = songTextX * dp,
                      .y = lineY * dp,
                      .anchorX = 0,
                      .width = songTextWidth * dp});
}

void PopupTopChallenge::addPlace(std::size_t index) {
    const auto& standings = m_online.challenge.nowChallengeHighScore;
    // Missing standings and a place that nobody holds yet are treated alike: the bar is still
    // drawn, with a placeholder name. With two records, indices 0 and 1 show players and index 2
    // the placeholder. The profile is a copy, so it does not hang on the standings after this.
    const UserProfile user = standings && index < standings->records.size()
                                 ? standings->records[index].user
                                 : UserProfile{.displayName = "Play to pass up ..."};

    auto& bar = m_card.add<RoundedBackground>({.width = barSize.width * dp,
                                               .height = barSize.height * dp,
                                               .gradient = barColors.at(index)});
    // Subtracting 1.0 makes the sum a double; with an unsigned 1, index 0 would wrap round. The
    // three bars lie at 12 - 38 = -26, 12 and 50 dp.
    bar.setPosition({barLeft * dp, (middleY + (index - 1.0) * barPitch) * dp});
    bar.add<AvatarFromNetwork>(m_online, {.user = user, .size = barSize.height * dp}).load();
    auto& name = bar.add<Text>({.text = user.displayName,
                                .fontSize = 13 * dp,
                                .x = (barSize.height / 2 + 7) * dp,
                                .anchorX = 0});
    // The name starts at 34 / 2 + 7 = 24 dp and may take 0.7 * 170 = 119 dp, so it ends by 143 dp,
    // before the place number at 153 dp.
    cutLongStringInTextObject(name, 0.7 * barSize.width * dp);
    bar.add<Text>({.text = std::to_string(index + 1),
                   .font = Font::SystemBold,
                   .fontSize = 15 * dp,
                   .x = (barSize.width - barSize.height / 2) * dp});
}

void PopupTopChallenge::addButton(StringKey label, Color color, double buttonX, Action action) {
    m_card
        .add<ActionZoomButton>({.sprite = "setting_btn_default.png",
                                .width = buttonSize.width * dp,
                                .height = buttonSize.height * dp,
                                .color = color,
                                .text = ui().localizer.toUpperCase(ui().getString(label)),
                                .font = Font::SystemBold,
                                .fontSize = 13 * dp,
                                .x = buttonX * dp,
                                .y = buttonOffset.y * dp})
        .performAction.connect(*this, std::move(action));
}

void PopupTopChallenge::playNow() {
    ApplicationSettings& settings = m_core.settings;
    // leave() does nothing while the popup is not showing, so the question is not spent in that
    // state. It is also skipped once the flag is set.
    if (!showState() || settings.askToReceiveNotification)
        return leave(playSong);

    // The flag is saved before the dialog opens, so the question does not come back even if the
    // app ends while it is still unanswered.
    settings.askToReceiveNotification = true;
    settings.saveSettings();
    const std::string question = ui().getString(StringKey::CONTENT_ENABLE_NOTIFICATION);
    // Either answer leads on to the song; it decides only about the notifications.
    ui().dialog.ask(StringKey::TITLE_ENABLE_NOTIFICATION, question, *this, [this](bool isYes) {
        setNotifications(isYes);
        leave(playSong);
    });
}

// The stored setting and the push subscription take the same value here, and have to be changed
// together to stay in step.
void PopupTopChallenge::setNotifications(bool areWanted) {
    m_core.settings.receiveNotification = areWanted;
    m_core.plugins.push.setSubscription(areWanted);
    m_core.settings.saveSettings();
}

bool PopupTopChallenge::onKeyEvent() {
    leave(onHidePopup);
    return true;
}

// The callback keeps a reference to `outcome` until the popup has closed, so callers must pass one
// of this popup's own signals and not a temporary. If the popup is not showing at the call,
// nothing is emitted.
void PopupTopChallenge::leave(const Signal<>& outcome) {
    if (showState())
        hide([&outcome] { outcome.emit(); });
}

} // namespace virelle
