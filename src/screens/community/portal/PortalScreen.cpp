/*
 * Shows the shared songs as a full-screen list and reports one choice when it closes. The
 * constructor creates the table first, because notices are centred on it, then the bar, and then
 * requests the songs. The answer goes to showSongs, which either puts up a notice or stores the
 * songs and inserts rows; drawSong later finds a row's song by its index. Back, upload, login and
 * play all go through leave, which emits chosen once the screen has flown out.
 */
#include "screens/community/portal/PortalScreen.h"

#include "core/Device.h"
#include "engine/views/TableView.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "screens/community/portal/SharedSongRow.h"
#include "screens/songbook/SongbookBackdrop.h"
#include "screens/songbook/SongbookStyle.h"
#include "screens/songbook/topbar/TitleBar.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ButtonWithFloatBackground.h"

namespace virelle {

namespace {

namespace style = songbookStyle;
using Name = PortalEvent::Name;

// In mdp.
constexpr double buttonHeight = 34;
constexpr double buttonGap = 10;
constexpr double barButtonsWidth = 300;
constexpr double listMargin = 4;
// From the middle of the list's place.
constexpr double noticeIconY = -62;
constexpr double noticeTextY = 12;
constexpr double noticeButtonY = 66;

struct ButtonLook {
    std::string label;
    std::string icon;
    Color color = palette::blue;
};

// Leaves placing to the caller, who gets the button back for that.
DisplayObject& addButton(Group& parent, const ButtonLook& look, Action onPress) {
    auto& button = parent.add<ButtonWithFloatBackground>({.label = look.label,
                                                          .font = Font::SystemBold,
                                                          .fontSize = 14 * mdp,
                                                          .icon = look.icon,
                                                          .iconHeight = 20 * mdp,
                                                          .height = buttonHeight * mdp,
                                                          .bgColor = look.color});
    button.performAction.connect(parent, std::move(onPress));
    return button;
}

PortalEvent playEvent(const SharedSong& song) {
    return {Name::OnPlay, PortalSong{.songId = song.songId,
                                     .title = song.title,
                                     .violinFile = song.violinFile,
                                     .author = song.author,
                                     .revision = song.revision}};
}

} // namespace

PortalScreen::PortalScreen(Online& online, PortalOptions options)
    : Popup(online.ui, {.removeOnHide = true}), m_online(online), m_options(std::move(options)) {
    const Bounds screen = screenBounds();
    const double top = (TitleBar::lineHeight + listMargin) * mdp;
    content().add<SongbookBackdrop>();
    m_table = content().add<TableView>({.top = top,
                                        .width = screen.width(),
                                        .height = screen.bottom - top,
                                        .bottomPadding = listMargin * mdp,
                                        .onRowRender = [this](TableRow& row) { drawSong(row); }});
    createTopBar();
    fetchSongs();
}

// Ends the visit as the bar's back button does. The key counts as handled even when leave ignores
// it because the screen is already going.
bool PortalScreen::onKeyEvent() {
    leave({Name::Goback});
    return true;
}

void PortalScreen::createTopBar() {
    auto& bar = content().add<TitleBar>(ui(), {.title = ui().getString(StringKey::MENU_SHARED_SONG),
                                               .rightMargin = barButtonsWidth});
    bar.onBackPress.connect(*this, [this] { leave({Name::Goback}); });

    double right = screenBounds().width();
    // Buttons are laid from right to left: each ends 10 mdp before right, which then moves to that
    // button's left edge. On a bar 800 mdp wide, a first button of 100 spans 690 to 790, and the
    // next one ends at 680.
    const auto addToBar = [&](const ButtonLook& look, Name name) {
        auto& button = addButton(bar, look, [this, name] { leave({name}); });
        button.y = bar.bottom() / 2;
        alignInParent(button, {.right = right - buttonGap * mdp});
        right = button.boundsInParent().left;
    };
    addToBar({ui().getString(StringKey::PORTAL_UPLOAD), "portal_upload.png", style::pink},
             Name::OnUpload);
    if (!m_options.uid)
        addToBar({ui().getString(StringKey::BUTTON_LOGIN), "portal_login.png"}, Name::PerformLogin);
}

void PortalScreen::fetchSongs() {
    // The notice goes up before the request, as showSongs removes the current notice without
    // checking that there is one.
    showNotice("portal_world.png", ui().getString(StringKey::LOADING_TEXT));
    m_online.parseCloud.getSharedSongs(*this, [this](const auto& songs) { showSongs(songs); });
}

void PortalScreen::showSongs(const std::optional<std::vector<SharedSong>>& songs) {
    // No value means that the request failed, while an empty list is a valid answer without songs.
    if (!songs) {
        Group& notice =
            showNotice("portal_offline.png", ui().getString(StringKey::MESSAGE_NETWORK_ERROR));
        const ButtonLook retry{ui().getString(StringKey::PORTAL_TRY_AGAIN), "portal_retry.png"};
        addButton(notice, retry, [this] { fetchSongs(); }).y = noticeButtonY * mdp;
    } else if (songs->empty()) {
        Group& notice = showNotice("portal_empty.png", ui().getString(StringKey::PORTAL_NO_SONGS));
        const ButtonLook share{ui().getString(StringKey::PORTAL_SHARE_MY_SONGS),
                               "portal_upload.png", style::pink};
        addButton(notice, share, [this] { leave({Name::OnUpload}); }).y = noticeButtonY * mdp;
    } else {
        m_notice->removeSelf();
        // Stored before the rows are inserted, since drawSong reads m_songs by row index. One row
        // per song keeps the two in step.
        m_songs = *songs;
        for (std::size_t count = 0; count < m_songs.size(); ++count) {
            m_table->insertRow({.rowHeight = style::songRowHeight * dp,
                                .rowColor = {.over = Color::transparent()}});
        }
    }
}

void PortalScreen::drawSong(TableRow& row) {
    const SharedSong& song = m_songs[row.index()];
    // Without a signed-in user, no song counts as the player's own.
    const bool isOwn = m_options.uid && song.owner.uid == m_options.uid;
    // The handler keeps a reference into m_songs, so the vector must not change while rows exist.
    // Fetching again is offered only after a failure, when there are no rows yet.
    row.add<SharedSongRow>(m_online, row.localBounds().size(), song, isOwn)
        .playPressed.connect(*this, [this, &song] { leave(playEvent(song)); });
}

// Keeps at most one notice. It sits on the middle of the table, so the icon, the text and a
// caller's button are placed by their offsets from there: -62, 12 and 66 mdp.
Group& PortalScreen::showNotice(const std::string& icon, const std::string& message) {
    if (m_notice)
        m_notice->removeSelf();
    m_notice = content().add<Group>();
    m_notice->setPosition(m_table->boundsInParent().center());
    m_notice->add<Sprite>({.name = icon,
                           .height = 80 * mdp,
                           .color = style::gold.withAlpha(0.9),
                           .y = noticeIconY * mdp});
    m_notice->add<Text>({.text = message,
                         .fontSize = 16 * mdp,
                         .color = style::mist,
                         .y = noticeTextY * mdp,
                         .width = 0.85 * m_table->width(),
                         .align = TextAlign::Center});
    return *m_notice;
}

/// The screen can still be touched on its way out, but only the first wish counts.
void PortalScreen::leave(const PortalEvent& event) {
    // The event is copied into the callback, because callers pass temporaries that may be gone
    // when it runs.
    if (showState())
        flyOut([this, event] { chosen.emit(event); });
}

} // namespace virelle
