/*
 * Builds the overlay from the cached lists and then asks the backend for newer ones. The card on
 * the right holds the data and the choice of tab; the column on its left takes its width and the
 * player's record from the card. Both a change of tab and the arrival of data lead to
 * updateRankTitle, which looks the player up in the list in front. Leaving the scene drops the
 * sharing helper and hands control back to the play scene.
 */
#include "screens/community/leaderboard/GlobalLeaderboard.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/language/Localizer.h"
#include "core/score/MaxScores.h"
#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "engine/io/Text.h"
#include "engine/scene/SceneAdapter.h"
#include "music/SongData.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/country/RegionHelper.h"
#include "screens/Services.h"
#include "screens/community/leaderboard/LeaderboardListView.h"
#include "screens/community/leaderboard/LeaderboardScoreFeatureGroup.h"
#include "screens/community/leaderboard/LeaderboardShareButton.h"
#include "screens/community/leaderboard/Rank.h"
#include "screens/community/leaderboard/SocialSharingUtils.h"
#include "screens/community/leaderboard/SongLeaderboard.h"
#include "screens/community/sharing/PictureSharingHelper.h"
#include "screens/fun/result/RewardColors.h"
#include "screens/play/PlayProtocol.h"
#include "ui/Ui.h"
#include "ui/button/BackButton.h"
#include "ui/layout/Align.h"

#include <algorithm>

namespace virelle {

namespace {

// In mdp.
constexpr double headerHeight = 56;
constexpr double widestCard = 290;
constexpr double cardMargin = 10;

// The column beside the card, in mdp from its middle.
constexpr Size columnSize{320, 360};
// The title stands on this line and the author hangs just below it, so a taller title grows
// upwards and leaves the author in place.
constexpr double songTitleBottom = -88;
constexpr double scoreY = 12;
constexpr double shareButtonY = 122;

constexpr double cardShareOfScreen = 0.45;
constexpr double textShareOfColumn = 0.9;
constexpr double largestColumnScale = 1.6;

void closeOverlay() {
    scenes().closeOverlay(SceneEffect::SlideDown, 300ms);
}

} // namespace

GlobalLeaderboard::GlobalLeaderboard(Services& services)
    : m_services(services), m_pleaseWait(services.ui) {}

// Defined here because the header only declares PictureSharingHelper, and the unique_ptr needs the
// whole type to delete it.
GlobalLeaderboard::~GlobalLeaderboard() = default;

bool GlobalLeaderboard::onKeyEvent() {
    closeOverlay();
    return true;
}

void GlobalLeaderboard::sceneCreated(const SceneEvent& event) {
    if (const auto* params = event.paramsAs<LeaderboardParams>())
        m_songId = params->songId;
    addBackdrop();
    addHeader();
    // The column reads the card's place and data, and the tab listener writes to the score panel
    // in the column, so the order is card, column, listener. The tab is chosen after that, when
    // its signal has someone to hear it.
    addCard(loadCachedLeaderboard(m_services, m_songId));
    addColumn();
    m_card->onTabSelected.connect(*this,
                                  [this](LeaderboardListView::Category) { updateRankTitle(); });
    m_card->focusToPossibleTab();
    requestData();
}

void GlobalLeaderboard::sceneExited(const SceneEvent& event) {
    m_pleaseWait.hide();
    // The helper holds callbacks that use `this`, so it goes when the scene does.
    m_sharing.reset();
    if (auto* game = dynamic_cast<PlayProtocol*>(event.parent))
        game->resumeFromLeaderboard();
}

void GlobalLeaderboard::addBackdrop() {
    const Bounds screen = screenBounds();
    view()
        .add<Sprite>({.image = "result_bg.jpg", .width = screen.width(), .height = screen.height()})
        .setPosition(screen.center());
}

void GlobalLeaderboard::addHeader() {
    auto& back = view().add<BackButton>({.height = headerHeight * mdp});
    alignInParent(back, {.left = 0, .top = 0});
    back.performAction.connect(*this, closeOverlay);

    const double left = back.boundsInParent().right;
    view().add<Text>({.text = m_services.ui.getString(StringKey::TITLE_LEADERBOARD),
                      .font = Font::SystemBold,
                      .fontSize = 18 * mdp,
                      .x = left,
                      .y = back.y,
                      .anchorX = 0,
                      .maxWidth = screenBounds().width() / 2 - left});
}

void GlobalLeaderboard::addCard(const LeaderboardData& data) {
    const Bounds screen = screenBounds();
    // With mdp at 1, a screen 600 wide gives a card of 270, and one 800 wide gives the limit of
    // 290 instead of 360.
    const double width = std::min(widestCard * mdp, cardShareOfScreen * screen.width());
    const double margin = cardMargin * mdp;
    m_card = view().add<LeaderboardListView>(
        m_services.online, {.width = width, .height = screen.height() - margin, .data = data});
    m_card->setPosition({screen.right - margin - width, margin});
}

void GlobalLeaderboard::addColumn() {
    const Size room{m_card->x, screenBounds().height()};
    auto& column = view().add<Group>();
    column.setPosition({room.width / 2, room.height / 2});
    // At a phone's size it would be lost in the room that a tablet has.
    const double fit =
        std::min(room.width / (columnSize.width * mdp), room.height / (columnSize.height * mdp));
    // Fits the column to the room, but not below its own size: with mdp at 1, a room of 480 by 540
    // gives 1.5, one of 300 by 540 is raised from 0.94 to 1, and one of 800 by 720 is cut from 2
    // to 1.6.
    column.setScale(std::clamp(fit, 1.0, largestColumnScale));

    // The texts are scaled with the column, so their limit is divided by its scale: 0.9 * 480 /
    // 1.5 is 288, which covers 432 on the screen, nine tenths of the room.
    const double width = textShareOfColumn * room.width / column.xScale;
    addSongInfo(column, width);
    addScorePanel(column, width);
    auto& shareButton = column.add<LeaderboardShareButton>(m_services.core.localizer);
    shareButton.y = shareButtonY * mdp;
    shareButton.performAction.connect(*this, [this] { share(); });
}

void GlobalLeaderboard::addSongInfo(Group& column, double width) {
    // An unknown song leaves the column without title and author; the score and the button still
    // follow.
    const SongRecord* song = m_services.core.songData.getSongById(m_songId);
    if (!song)
        return;
    column.add<Text>({.text = song->title,
                      .font = m_services.core.localizer.getFontConfig().bold,
                      .fontSize = 22 * mdp,
                      .color = rewardColors::gold,
                      .y = songTitleBottom * mdp,
                      .anchorY = 1,
                      .maxWidth = width});
    column.add<Text>({.text = song->author,
                      .fontSize = 14 * mdp,
                      .color = rewardColors::muted,
                      .y = (songTitleBottom + 3) * mdp,
                      .anchorY = 0,
                      .maxWidth = width});
}

void GlobalLeaderboard::addScorePanel(Group& column, double width) {
    User& user = m_services.online.user;
    // The card's country list is asked first, and a record is made from the user when the player
    // is not found in it. The panel keeps this score and these stars; lists that arrive later
    // change only its rank title.
    const auto listed = getMyRecordData(m_card->data.listCountry, user);
    const LeaderboardRecord own = listed ? listed->record : makeOwnRecord(m_songId, user);
    // A result that was stored without stars reads as none.
    const bool lacksStars = own.starViolin == 0 && own.scoreViolin > 0;
    const double stars =
        lacksStars ? m_services.core.maxScores.getStarNumberByScore(own.scoreViolin, m_songId)
                   : own.starViolin;
    m_scorePanel = column.add<LeaderboardScoreFeatureGroup>(
        {.scoreViolin = own.scoreViolin, .starViolin = stars, .maxWidth = width});
    m_scorePanel->y = scoreY * mdp;
}

void GlobalLeaderboard::requestData() {
    // The wait sign is shown only when there is no cached global list to read in the meantime.
    if (!m_card->data.listGlobal)
        m_pleaseWait.show();
    fetchLeaderboard(m_services, m_songId, *m_card, [this](const LeaderboardData& data) {
        m_pleaseWait.hide();
        // The new lists must be in the card before it redraws its rows and before the rank is
        // looked up in them.
        m_card->data = data;
        m_card->notifyDataSetChanged();
        updateRankTitle();
    });
    m_services.online.regionHelper.downloadCountryFlag();
}

// The rank depends on the tab in front, as a player can stand 3rd in the country and 250th in the
// world. When that list has no own record the title is hidden, so no rank is left over from
// another tab.
void GlobalLeaderboard::updateRankTitle() {
    const auto& list = m_card->listOf(m_card->currentCategory());
    if (const auto own = getMyRecordData(list, m_services.online.user))
        m_scorePanel->updateRankTitle(own->rank, rankTitle(own->rank));
    else
        m_scorePanel->hideRankTitle();
}

std::string GlobalLeaderboard::rankTitle(int rank) const {
    const Localizer& localizer = m_services.core.localizer;
    const auto& country = m_services.online.user.userData.countryName;
    const std::string place = "#" + rankText(rank);
    if (!country || m_card->currentCategory() != LeaderboardListView::Category::Country)
        return localizer.toUpperCase(localizer.getString(StringKey::TITLE_RANK)) + " " + place;
    // With rank 7, a pattern such as "Rank #<number> in" and the country Spain, this gives "RANK
    // #7 IN SPAIN". The country is joined on after the pattern, which needs no slot for it.
    const std::string pattern = localizer.getString(StringKey::TITLE_RANK_IN_COUNTRY);
    return localizer.toUpperCase(replaceAll(pattern, "#<number>", place) + " " + *country);
}

void GlobalLeaderboard::share() {
    // The play scene must hear of a sign-in even when the overlay has closed meanwhile.
    const Callback<> onLogin(*scenes().currentScene(), [self = Handle(*this)] {
        if (self)
            self->replaceMeRows();
        if (auto* game = scenes().currentAs<PlayProtocol>())
            game->onLogin();
    });
    m_sharing = std::make_unique<PictureSharingHelper>(
        m_services, PictureSharingHelper::Options{
                        .data = m_card->data,
                        .rootView = view(),
                        .songId = m_songId,
                        .onLogin = {onLogin, onLogin},
                        .onReceivedLeaderboardData = [this] { m_card->notifyDataSetChanged(); }});
    m_sharing->startSharingProgress();
}

void GlobalLeaderboard::replaceMeRows() {
    // No fresh lists come for a new account, so these must do.
    validateLeaderboardData(m_card->data, m_songId, m_services.online.user);
    // The lists have been adapted in place to the user now signed in, and the rows show that only
    // once they are drawn again.
    m_card->notifyDataSetChanged();
}

} // namespace virelle
