/*
 * Shows a ranked table of friends in a frame under a blue header, and leaves to the scene it was
 * opened from. The views are built once in sceneCreated; each entry then passes its parameters to
 * fillList, which replaces the title, the records and the rows. A row is inserted with only its
 * height and colours, and drawRow later finds its record by the row's index. One row more than
 * there are records stands at the end, and selecting it calls up the Facebook invitation.
 */
#include "screens/community/leaderboard/LeaderBoard.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/ErrorGuard.h"
#include "core/language/Localizer.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/views/TableView.h"
#include "online/Online.h"
#include "online/social/FacebookV4Manager.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/BackButton.h"
#include "ui/frame/PopupBg.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

// In dp.
constexpr double headerHeight = 60;
// In the scene's unit, which grows on tall screens.
constexpr double shadowHeight = 3;
constexpr double headerGap = 10;
constexpr double cupHeight = 30;
constexpr double frameSideMargin = 50;
constexpr double frameEndMargin = 12;
constexpr double frameInset = 1.8;
constexpr double rowHeight = 58;
constexpr double rankLeft = 24;
// With dp equal to the scene's unit, the avatar spans 57 to 103, and names start 12 further on, at
// 115.
constexpr double avatarCentre = 80;
constexpr double avatarSize = 46;
constexpr double nameLeft = 115;
constexpr double scoreRight = 25;
constexpr double inviteIconHeight = 26;

constexpr Color backdrop = Color::grey(0.93);
constexpr Color headerBlue = Color::hex(0x2b5cae);
constexpr Color ownRow = Color::rgb(255, 217, 135);
constexpr Color lineColor = Color::grey(0.88);
constexpr Color rankColor = Color::grey(0.45);
constexpr Color scoreColor = Color::hex(0x2a2d3a);

/// The scene's unit.
double u() {
    return mdp;
}

} // namespace

LeaderBoard::LeaderBoard(Services& services) : m_services(services) {}

bool LeaderBoard::onKeyEvent() {
    hide();
    return true;
}

void LeaderBoard::hide() {
    guarded(__func__, [&] {
        // Closing needs a scene to go back to; when the board was opened without one, it stays.
        if (m_previousScene)
            scenes().openScene(*m_previousScene, {SceneEffect::SlideRight, 300ms,
                                                  PlayParams{.comebackToScene = true}});
    });
}

// The pair is centred by its measured bounds and not by its origin: if they run from -30 to 170,
// their middle is 70, and on a screen whose middle is 400 the pair goes to x 330. This has to run
// again when the title changes, as its width moves that middle.
void LeaderBoard::reAlignHeader() {
    guarded(__func__, [&] {
        m_headerPair->x = screenBounds().center().x - m_headerPair->localBounds().center().x;
    });
}

void LeaderBoard::sceneCreated(const SceneEvent&) {
    guarded(__func__, [&] {
        const Bounds screen = screenBounds();
        // Added from back to front: the backdrop, the list, then the header over both. fillList
        // relies on the title and the table made here.
        view().add<Rectangle>(Rectangle::covering(screen, backdrop));
        addList();
        addHeader();
    });
}

void LeaderBoard::sceneWillEnter(const SceneEvent& event) {
    guarded(__func__, [&] {
        // An entry without parameters uses default ones rather than keeping the last list.
        static const LeaderBoardParams none;
        const auto* params = event.paramsAs<LeaderBoardParams>();
        fillList(params ? *params : none);
    });
}

void LeaderBoard::addHeader() {
    const Bounds screen = screenBounds();
    const double height = headerHeight * dp;
    // Rectangles are placed by their middle: with a bar of 60 at the top and units of 1, the
    // shadow's middle is at 61.5, so it spans 60 to 63, right under the bar.
    view().add<Rectangle>({.x = screen.center().x,
                           .y = screen.top + height + shadowHeight * u() / 2,
                           .width = screen.width(),
                           .height = shadowHeight * u(),
                           .gradient = Gradient{Color::black(0.3), Color::transparent()}});
    view().add<Rectangle>({.x = screen.center().x,
                           .y = screen.top + height / 2,
                           .width = screen.width(),
                           .height = height,
                           .color = headerBlue});

    m_headerPair = view().add<Group>();
    m_headerPair->y = screen.top + height / 2;
    auto& cup = m_headerPair->add<Sprite>({.name = "leader_cup.png", .height = cupHeight * u()});
    m_title = m_headerPair->add<Text>({.font = m_services.core.localizer.getFontConfig().bold,
                                       .fontSize = 16 * u(),
                                       .color = Color::white(),
                                       .x = cup.boundsInParent().right + headerGap * u(),
                                       .anchorX = 0,
                                       .maxWidth = screen.width() - 2 * height});
    cup.x = -cup.boundsInParent().width() / 2;

    auto& back = view().add<BackButton>({.height = height});
    alignInParent(back, {.left = screen.left, .top = screen.top});
    back.performAction.connect(*this, [this] { hide(); });
}

void LeaderBoard::addList() {
    const Bounds screen = screenBounds();
    const double top = screen.top + headerHeight * dp + frameEndMargin * u();
    const Bounds frame{screen.left + frameSideMargin * u(), top,
                       screen.right - frameSideMargin * u(), screen.bottom - frameEndMargin * u()};
    view().add<PopupBg>({.width = frame.width(),
                         .height = frame.height(),
                         .image = "list_drop_bkg.png",
                         .x = frame.center().x,
                         .y = frame.center().y});
    // The table is drawn in by this much on each side, hence twice in its width and height, so
    // that it does not cover the frame's edge.
    const double inset = frameInset * u();
    m_list = view().add<TableView>({.left = frame.left + inset,
                                    .top = frame.top + inset,
                                    .width = frame.width() - 2 * inset,
                                    .height = frame.height() - 2 * inset,
                                    .onRowRender = [this](TableRow& row) { drawRow(row); },
                                    .onRowSelect =
                                        [this](TableRow& row) {
                                            // Indices count from 0, so with 5 records these are
                                            // rows 0 to 4, and the invitation is row 5. Selecting
                                            // a record does nothing.
                                            if (row.index() == m_rankData.size())
                                                m_services.online.facebook.invitePlay();
                                        }});
}

void LeaderBoard::fillList(const LeaderBoardParams& params) {
    m_previousScene = params.previousScene;
    m_title->setText(params.title);
    reAlignHeader();

    // The records are in place before the rows, because drawRow looks them up by index. One row
    // per record, in the same order, keeps the two matched.
    m_rankData = params.rankData;
    m_list->deleteAllRows();
    for (const RankRow& record : m_rankData) {
        // The own row keeps its shade in the `over` state; the others are darkened by a tenth of
        // black.
        const Color color = record.me ? ownRow : Color::transparent();
        m_list->insertRow(
            {.rowHeight = rowHeight * u(),
             .rowColor = {.normal = color, .over = record.me ? ownRow : Color::black(0.1)},
             .lineColor = lineColor});
    }
    m_list->insertRow({.rowHeight = rowHeight * u(),
                       .rowColor = {.normal = Color::white(), .over = Color::grey(0.9)}});
}

void LeaderBoard::drawRow(TableRow& row) {
    guarded(__func__, [&] {
        if (row.index() < m_rankData.size())
            drawRecord(row, m_rankData[row.index()]);
        else
            drawInvitation(row);
    });
}

void LeaderBoard::drawRecord(TableRow& row, const RankRow& record) {
    const Bounds bounds = row.localBounds();
    const double middle = bounds.center().y;
    const Font bold = m_services.core.localizer.getFontConfig().bold;
    // The place comes from the position in the list, so the records must arrive sorted, and equal
    // scores get different places.
    row.add<Text>({.text = std::to_string(row.index() + 1),
                   .font = bold,
                   .fontSize = 16 * u(),
                   .color = rankColor,
                   .x = rankLeft * u(),
                   .y = middle});
    auto& avatar = row.add<AvatarFromNetwork>(m_services.online,
                                              {.user = record.user, .size = avatarSize * dp});
    avatar.setPosition({avatarCentre * u(), middle});
    avatar.load();
    // Made before the name, whose room depends on how wide the score turns out.
    auto& score = row.add<Text>({.text = std::to_string(record.score),
                                 .font = bold,
                                 .fontSize = 14 * u(),
                                 .color = scoreColor,
                                 .x = bounds.right - scoreRight * u(),
                                 .y = middle,
                                 .anchorX = 1});
    // In a row 400 wide with a score 50 wide and units of 1, the score starts at 325, which leaves
    // the name 325 - 115 - 10 = 200. A very wide score would make this negative, so the limit
    // stops at 0.
    const double nameRoom = score.boundsInParent().left - nameLeft * u() - headerGap * u();
    row.add<Text>({.text = record.user.displayName,
                   .font = bold,
                   .fontSize = 14 * u(),
                   .color = palette::blue,
                   .x = nameLeft * u(),
                   .y = middle,
                   .anchorX = 0,
                   .maxWidth = std::max(nameRoom, 0.0)});
}

void LeaderBoard::drawInvitation(TableRow& row) {
    auto& pair = row.add<Group>();
    pair.setPosition(row.localBounds().center());
    auto& icon = pair.add<Sprite>(
        {.name = "icon_invite2.png", .height = inviteIconHeight * u(), .color = rankColor});
    auto& text = pair.add<Text>({.text = m_services.core.getString(StringKey::INVITE_FRIENDS),
                                 .font = m_services.core.localizer.getFontConfig().bold,
                                 .fontSize = 15 * u(),
                                 .color = rankColor,
                                 .anchorX = 0});
    text.x = icon.boundsInParent().right + headerGap * u();
    // The pair's origin is the icon's middle and not its own, so it is moved by its true centre:
    // bounds from -13 to 123 shift it 55 to the left.
    pair.x -= pair.localBounds().center().x;
}

// Puts a piece of work under the guard, with its method's name for the report. drawRow goes
// through here for each row, so a throw while one row is drawn does not break off the filling of
// the list.
void LeaderBoard::guarded(std::string_view operation, const Action& action) {
    m_services.core.guard.run("LeaderBoard", operation, action);
}

} // namespace virelle
