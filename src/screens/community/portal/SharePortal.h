#pragma once

#include "engine/scene/Scene.h"
#include "online/firebase/SharedSongRecord.h"
#include "screens/SceneParams.h"

#include <map>

namespace virelle {

class CommentBarTablet;
class PortalSongRow;
class TableRow;
class TableView;
class Text;
class TopBarViolin;
class TopBarViolinTablet;
class VerticalCategory;
struct Services;

/// The app's own portal of shared songs: the community's songs by category, who shared them,
/// their plays, likes and comments; a signed-in player likes a song, and a song is played in the
/// scene that opened the portal. A tablet also shows a bar of categories and a panel of comments.
///
/// Opened with SharePortalParams, or none; built anew on every visit.
class SharePortal : public Scene {
public:
    explicit SharePortal(Services& services);

    bool onKeyEvent() override;

    void showSonglistByCatIndex(std::size_t index);
    void burnDataToCommentView(std::size_t rowIndex);
    void playSong(const PortalSong& song);
    void addPlayCount(const std::string& songId);
    void handleLikeSong(const std::string& songId, std::size_t rowIndex);
    void addUserInfo(const std::string& uid, Group& avatarGroup,
                     std::function<void(const std::string&)> setName);
    void goBackToPreviousScene(std::any params = {});

private:
    void sceneCreated(const SceneEvent& event) override;
    void sceneEntered(const SceneEvent& event) override;
    void sceneExited(const SceneEvent& event) override;

    void addTopBar();
    void addSongList();
    void addCategoryBar();
    void addCommentView();
    void selectFirstCategory();
    void drawRow(TableRow& row);
    void showPopupLogin(Action continuation);
    void likeSignedIn(const std::string& songId, std::size_t rowIndex);
    SharedSongRecord* findRecord(const std::string& songId);
    PortalSong portalSongOf(const SharedSongRecord& record, const std::string& author) const;

    Services& m_services;
    std::string m_previousScene;
    bool m_isTablet = false;
    bool m_hasMyUploadsRow = true;
    /// The songs of each category, built once per visit.
    std::map<std::size_t, std::vector<SharedSongRecord>> m_data;
    std::vector<SharedSongRecord> m_shown;
    std::vector<Handle<PortalSongRow>> m_rows;
    Handle<TopBarViolin> m_topBar;
    Handle<TableView> m_songlistView;
    Handle<VerticalCategory> m_categoryGroup;
    Handle<CommentBarTablet> m_commentView;
};

} // namespace virelle
