/*
 * Builds the scene that lists shared songs and keeps its views in step with the community's song
 * data. A category index is turned into m_shown, a filtered copy of the records, and a table row's
 * index is also the index into that copy; drawing, the comment panel and the like answers all rely
 * on this. On a tablet the category bar supplies the index and a selected row fills the panel,
 * while on a phone the tabs supply it. Answers from the network find their song again by id.
 * Playing a song means leaving the scene, which saves the caches and then drops it.
 */
#include "screens/community/portal/SharePortal.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/RuntimeState.h"
#include "core/SceneNames.h"
#include "core/language/Localizer.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/views/TableView.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "online/widgets/PopupLogin.h"
#include "screens/Services.h"
#include "screens/community/portal/CommentBarTablet.h"
#include "screens/community/portal/PortalCategories.h"
#include "screens/community/portal/PortalSongRow.h"
#include "screens/community/portal/SharePortalBridge.h"
#include "screens/songbook/topbar/TopBarViolinPhone.h"
#include "screens/songbook/topbar/TopBarViolinTablet.h"
#include "ui/Ui.h"
#include "ui/button/FlatButton.h"
#include "ui/paging/VerticalCategory.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

// In dp.
constexpr double topBarHeight = 60;
// On a tablet the two side panels take these widths and the song list gets what is left between
// them.
constexpr double categoryWidth = 200;
constexpr double commentWidth = 300;
constexpr double rowHeight = 125;
constexpr double avatarSize = 35;

// Shared by the scene changes and by the removal of the "My Uploads" row.
constexpr Milliseconds slideTime = 300ms;

} // namespace

// The kind of device is read once. On a phone m_categoryGroup and m_commentView stay empty, so
// code used by both layouts tests them first.
SharePortal::SharePortal(Services& services)
    : m_services(services), m_isTablet(device().isTablet) {}

// No key is passed in, so whichever key event arrives here leads back, and true reports it as
// handled.
bool SharePortal::onKeyEvent() {
    goBackToPreviousScene();
    return true;
}

// The caches are loaded before the test for an empty list below, so a list kept from earlier is
// shown without a request. The views must exist by then too, because selecting a category fills
// the table at once.
void SharePortal::sceneCreated(const SceneEvent& event) {
    SharedSongCommunity& community = m_services.online.firebase.community();
    community.loadCaches();
    const auto* params = event.paramsAs<SharePortalParams>();
    m_previousScene = params ? params->previousScene : sceneNames::playFun;

    const Bounds screen = screenBounds();
    view().add<Rectangle>(Rectangle::covering(screen, Color::grey(240.0 / 255)));
    addTopBar();
    addSongList();
    if (m_isTablet) {
        addCategoryBar();
        addCommentView();
    }
    // The list and the side panels were added after the bar, so it has to be raised above them
    // again.
    m_topBar->toFront();

    if (!community.allSharedSongData.empty())
        return selectFirstCategory();
    // If this request fails, no category is selected and the list stays empty. The scene is passed
    // as the owner because the callback uses it.
    community.getAllSharedSongData(*this, [this](bool isError) {
        if (!isError)
            selectFirstCategory();
    });
}

void SharePortal::sceneEntered(const SceneEvent&) {
    m_topBar->showSearchBox();
    // The exchange makes the removal happen once and clears the flag that the bar's selection
    // handler reads to translate indices. On a phone the left side is false, so the flag stays
    // true and the tabs keep "My Uploads".
    if (m_categoryGroup && std::exchange(m_hasMyUploadsRow, false))
        m_categoryGroup->deleteRows({portalCategories::MyUploads}, slideTime);
}

void SharePortal::sceneExited(const SceneEvent&) {
    SharedSongCommunity& community = m_services.online.firebase.community();
    community.saveFirebaseUsers();
    // While a play is being counted the songs are not saved here; the answer in addPlayCount
    // clears the flag and, on success, saves them itself.
    if (!m_services.core.state.skipSaveSharedSongData)
        community.saveSharedSongs();
    // With the scene dropped, the next visit starts from sceneCreated again, with empty m_data and
    // a full category bar.
    scenes().dropScene(name());
}

void SharePortal::addTopBar() {
    const double width = screenBounds().width();
    if (!m_isTablet) {
        // A phone has room for neither the bar of categories nor the comments: its tabs choose.
        std::vector<TabButton> tabs;
        // The tabs follow the order of portalCategories::all(), so the index of a selected tab is
        // the category index and needs no translation.
        for (const auto& category : portalCategories::all())
            tabs.push_back({.label = category.name});
        auto& bar = view().add<TopBarViolinPhone>(
            m_services.ui, {.width = width, .height = topBarHeight * dp, .tabs = std::move(tabs)});
        bar.tabBar().selected.connect(*this, [this](const TabBar::Selection& selection) {
            showSonglistByCatIndex(selection.index);
        });
        m_topBar = bar;
    } else {
        // The button places the face at its middle, so the face's content is centred within it.
        auto& face = view().add<Group>();
        auto& content = face.add<Group>();
        auto& icon = content.add<Sprite>(
            {.name = "icon_share.png", .height = 24 * dp, .color = Color::white(), .anchorX = 0});
        content.add<Text>({.text = "Shared Song",
                           .font = m_services.core.localizer.getFontConfig().bold,
                           .fontSize = 16 * dp,
                           .color = Color::white(),
                           .x = icon.boundsInParent().right + 10 * dp,
                           .anchorX = 0});
        // Moves the middle of icon and text to the face's origin. If they span 0 to 120, the
        // centre is 60, so x becomes -60 and they span -60 to 60.
        content.x = -content.localBounds().center().x;
        auto& share = view().add<FlatButton>(
            {.object = face, .height = topBarHeight * dp, .padding = 20 * dp, .pressEffect = true});
        share.performAction.connect(*this, [] {
            // The list of songs to share is told to come back to this portal.
            scenes().openScene(sceneNames::midiList, {SceneEffect::SlideLeft, slideTime,
                                                      MidiListParams{sceneNames::sharePortal}});
        });
        m_topBar =
            view().add<TopBarViolinTablet>(m_services.ui, {.width = width,
                                                           .height = topBarHeight * dp,
                                                           .searchGroupPadding = categoryWidth * dp,
                                                           .actionButton = share});
    }
    m_topBar->setPosition({screenBounds().left, screenBounds().top});
    m_topBar->onBackPress.connect(*this, [this] { goBackToPreviousScene(); });
}

void SharePortal::addSongList() {
    const Bounds screen = screenBounds();
    const double left = m_isTablet ? categoryWidth * dp : 0;
    // On a tablet 1024 dp wide the list starts at 200 and is 1024 - (200 + 300) = 524 dp wide.
    const double width =
        m_isTablet ? screen.width() - (categoryWidth + commentWidth) * dp : screen.width();
    m_songlistView = view().add<TableView>(
        {.left = screen.left + left,
         .top = screen.top + topBarHeight * dp,
         .width = width,
         .height = screen.height() - topBarHeight * dp,
         .isBounceEnabled = false,
         .onRowRender = [this](TableRow& row) { drawRow(row); },
         .onRowSelect = [this](TableRow& row) { burnDataToCommentView(row.index()); }});
}

void SharePortal::addCategoryBar() {
    const Bounds screen = screenBounds();
    m_categoryGroup = view().add<VerticalCategory>({.width = categoryWidth * dp,
                                                    .height = screen.height() - topBarHeight * dp,
                                                    .iconColor = Color::grey(0.45)});
    m_categoryGroup->setPosition({screen.left, screen.top + topBarHeight * dp});
    std::vector<VerticalCategory::Item> items;
    for (const auto& category : portalCategories::all())
        items.push_back({.icon = category.icon, .name = category.name});
    m_categoryGroup->addItems(items);
    // Must stay connected before selectFirstCategory runs, since on a tablet the song list is
    // filled from this handler.
    m_categoryGroup->selected.connect(*this, [this](std::size_t index) {
        // The rows below "My Uploads" moved up when it went.
        const bool isBelowGap = !m_hasMyUploadsRow && index >= portalCategories::MyUploads;
        // The bar counts the rows it still has, while m_data and the category list count all of
        // them. Were "My Uploads" category 3, bar index 2 would stay 2 and bar index 3 would
        // become category 4.
        const std::size_t category = index + (isBelowGap ? 1 : 0);
        // m_topBar is held as the common base type, and the label is set through the tablet's bar.
        if (auto* tablet = dynamic_cast<TopBarViolinTablet*>(m_topBar.get()))
            tablet->setCategoryLabel(portalCategories::all()[category].name);
        showSonglistByCatIndex(category);
    });
}

void SharePortal::addCommentView() {
    const Bounds screen = screenBounds();
    m_commentView = view().add<CommentBarTablet>(m_services);
    m_commentView->createView(
        {.width = commentWidth * dp, .height = screen.height() - topBarHeight * dp});
    m_commentView->setPosition({screen.right - commentWidth * dp, screen.top + topBarHeight * dp});
    // The panel borrows the scene's profile lookup, so its avatars and names use the same user
    // cache as the rows.
    m_commentView->addUserInfo = [this](const std::string& uid, Group& avatar,
                                        std::function<void(const std::string&)> setName) {
        addUserInfo(uid, avatar, std::move(setName));
    };
    m_commentView->likeSong.connect(
        *this, [this](const std::string& songId, std::size_t row) { handleLikeSong(songId, row); });
    m_commentView->playSong.connect(*this, [this](const PortalSong& song) {
        // The panel may have no row, or one beyond the current list; the song is then played
        // without being counted.
        if (const auto row = m_commentView->songIndex(); row && *row < m_shown.size())
            addPlayCount(m_shown[*row].songId);
        playSong(song);
    });
}

// On a tablet the choice goes through the bar, so its highlight and the list agree; on a phone the
// list is filled directly.
void SharePortal::selectFirstCategory() {
    if (m_categoryGroup)
        return m_categoryGroup->setSelected(portalCategories::Featured);
    showSonglistByCatIndex(portalCategories::Featured);
}

// Filters a category on its first showing and reuses the result after that, with the player's
// country code as it was at that time.
void SharePortal::showSonglistByCatIndex(std::size_t index) {
    if (!m_data.contains(index)) {
        m_data[index] = portalCategories::buildFilterData(
            index, m_services.online.firebase.community().allSharedSongData,
            m_services.online.user.nowCountryCode);
    }
    m_shown = m_data[index];
    // drawRow reads m_shown.at() and writes m_rows.at(), which throw when out of range, so both
    // need their new size before the first row is inserted. The handles start empty and are filled
    // as rows are drawn.
    m_rows.assign(m_shown.size(), {});
    m_songlistView->deleteAllRows();
    for (std::size_t count = m_shown.size(); count > 0; --count)
        m_songlistView->insertRow(
            {.rowHeight = rowHeight * dp,
             .rowColor = {.normal = Color::transparent(), .over = Color::transparent()}});
    // Shows the first song of the new category, or clears the panel when the category has none,
    // since 0 is then not below the size.
    burnDataToCommentView(0);
}

void SharePortal::burnDataToCommentView(std::size_t rowIndex) {
    if (!m_commentView)
        return;
    // An empty category leaves the panel empty, its buttons idle.
    if (rowIndex >= m_shown.size())
        return m_commentView->clearSong();
    // The row goes along with the song because the panel hands it back, through songIndex() and
    // with likeSong.
    m_commentView->addSongData(m_shown[rowIndex], rowIndex);
}

// Runs when the table renders a row, not when it is inserted. The index captured by the signals
// stays right because changing m_shown also replaces the rows.
void SharePortal::drawRow(TableRow& row) {
    const std::size_t index = row.index();
    const SharedSongRecord& record = m_shown.at(index);
    auto& card = row.add<PortalSongRow>(m_services, record, row.localBounds().size());
    m_rows.at(index) = card;
    // The name may arrive after the row has gone, so the callback holds a handle to the text and
    // tests it.
    addUserInfo(record.uid, card.avatarGroup(),
                [text = Handle(card.sharerText())](const std::string& name) {
                    if (text)
                        text->setText("Shared by " + name);
                });
    card.play.connect(*this, [this, index, card = Handle(card)] {
        if (!card)
            return;
        const SharedSongRecord& song = m_shown.at(index);
        playSong(portalSongOf(song, card->sharerText().text()));
        addPlayCount(song.songId);
    });
    card.like.connect(*this, [this, index] { handleLikeSong(m_shown.at(index).songId, index); });
}

// The author is supplied by the caller; for a row it is the text of the card's sharer label, which
// is empty until the profile is known.
PortalSong SharePortal::portalSongOf(const SharedSongRecord& record,
                                     const std::string& author) const {
    return {.songId = record.songId,
            .title = record.title,
            .violinFile = record.songPath,
            .author = author,
            .revision = record.revision};
}

// Nothing is played here: the song travels as PlayParams to the scene that opened the portal.
void SharePortal::playSong(const PortalSong& song) {
    goBackToPreviousScene(PlayParams{.playSharedSong = song});
}

void SharePortal::addPlayCount(const std::string& songId) {
    // The callback captures this reference instead of the scene, which may have been dropped by
    // the time it runs. For the same reason its owner is the bridge's playCounts and not the
    // scene.
    Services& services = m_services;
    services.core.state.skipSaveSharedSongData = true;
    // The answer may come after the portal has been left, and is kept all the same.
    services.online.firebase.addPlayCount(
        songId, services.sharePortalBridge.playCounts,
        [&services, songId](const SharedSongCommunity::PlayAnswer& answer) {
            // Whatever the answer, the list may be saved again.
            services.core.state.skipSaveSharedSongData = false;
            if (answer.isError)
                return;
            SharedSongCommunity& community = services.online.firebase.community();
            // The loop doesn't stop at the first match, so if an id occurs more than once, each of
            // its records gets the new count.
            for (SharedSongRecord& record : community.allSharedSongData) {
                if (record.songId == songId)
                    record.playCount = answer.playCount;
            }
            community.saveSharedSongs();
        });
}

// Fills the avatar and the name at once when the profile is cached. Otherwise a blank avatar
// stands in until the profile is fetched, and if that fails it stays and setName isn't called.
void SharePortal::addUserInfo(const std::string& uid, Group& avatarGroup,
                              std::function<void(const std::string&)> setName) {
    SharedSongCommunity& community = m_services.online.firebase.community();
    // Serves both the cached case and the later answer, so it tests everything again: the group
    // may have gone, and a successful answer need not have brought this uid. Removing the children
    // first takes away the blank avatar.
    const auto fill = [this, uid, group = Handle(avatarGroup), setName] {
        const auto& users = m_services.online.firebase.community().firebaseUsers;
        if (!group || !users || !users->contains(uid))
            return;
        const UserProfile& profile = users->at(uid);
        group->removeAllChildren();
        group->add<AvatarFromNetwork>(m_services.online, {.user = profile, .size = avatarSize * dp})
            .load();
        setName(profile.displayName);
    };
    if (community.firebaseUsers && community.firebaseUsers->contains(uid))
        return fill();
    avatarGroup.removeAllChildren();
    avatarGroup.add<AvatarFromNetwork>(m_services.online, {.size = avatarSize * dp});
    community.getFirebaseUserData(uid, avatarGroup, [fill](bool isError) {
        if (!isError)
            fill();
    });
}

// A guest signs in first, and the like then goes on with the same song and row.
void SharePortal::handleLikeSong(const std::string& songId, std::size_t rowIndex) {
    if (!m_services.online.user.isSignedInUser())
        return showPopupLogin([this, songId, rowIndex] { likeSignedIn(songId, rowIndex); });
    likeSignedIn(songId, rowIndex);
}

void SharePortal::showPopupLogin(Action continuation) {
    const Callback<> then(*this, continuation);
    view()
        .add<PopupLogin>(m_services.online,
                         PopupLogin::Options{.loginCallback = then, .getInfoCallback = then})
        .show();
}

// One answer updates up to three places: the community's record, the shown copy with its card, and
// the comment panel. Each is checked on its own, because the player may have moved on meanwhile.
void SharePortal::likeSignedIn(const std::string& songId, std::size_t rowIndex) {
    m_services.online.firebase.likeSong(
        songId, *this, [this, songId, rowIndex](const SharedSongCommunity::LikeAnswer& answer) {
            if (answer.isError)
                return;
            const std::string firebaseId = m_services.online.user.userData.firebaseId.value_or("");
            // The list holds a single pointer, which is null when the community no longer has the
            // song.
            for (SharedSongRecord* record : {findRecord(songId)}) {
                if (!record)
                    continue;
                // A key in userLike stands for a like, so taking a like back removes the key and
                // doesn't store false.
                if (answer.isLiked)
                    record->userLike[firebaseId] = true;
                else
                    record->userLike.erase(firebaseId);
                // An answer without a count leaves the old number in place.
                if (answer.likeCount)
                    record->likeCount = *answer.likeCount;
            }
            // After a change of category the same row may hold another song. If row 2 was liked
            // but now shows a different id, the list is left alone and the community's record is
            // still updated.
            if (rowIndex < m_shown.size() && m_shown[rowIndex].songId == songId) {
                if (SharedSongRecord* record = findRecord(songId))
                    m_shown[rowIndex] = *record;
                // The handle is empty for a row that hasn't been drawn; drawRow will then read the
                // m_shown entry updated above.
                if (const Handle<PortalSongRow>& row = m_rows[rowIndex]) {
                    row->setLiked(answer.isLiked);
                    if (answer.likeCount)
                        row->setLikeCount(*answer.likeCount);
                }
            }
            // Compared by id and not by row, since the panel may show another song than the one in
            // the row.
            if (m_commentView && m_commentView->song() && m_commentView->song()->songId == songId)
                m_commentView->setLikeButtonState(answer.isLiked);
        });
}

// The pointer leads into allSharedSongData and is null without a match. Use it at once, and don't
// keep it across a change to that list.
SharedSongRecord* SharePortal::findRecord(const std::string& songId) {
    for (SharedSongRecord& record : m_services.online.firebase.community().allSharedSongData) {
        if (record.songId == songId)
            return &record;
    }
    return nullptr;
}

void SharePortal::goBackToPreviousScene(std::any params) {
    scenes().openScene(m_previousScene, {SceneEffect::SlideRight, slideTime, std::move(params)});
}

} // namespace virelle
