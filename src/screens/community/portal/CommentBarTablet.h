#pragma once

#include "engine/display/Group.h"
#include "online/firebase/SharedSongRecord.h"
#include "screens/SceneParams.h"

namespace virelle {

class ButtonWithFloatBackground;
class TableRow;
class TableView;
class Text;
struct Services;

/// The right-hand panel of the scripted portal on tablets: one shared song, who shared it, LIKE,
/// LISTEN and PLAY, and its comments, newest first. It previews a song itself, and reports likes
/// and plays to its host.
class CommentBarTablet : public Group {
public:
    struct Options {
        double width = 0;
        double height = 0;
    };
    /// Fills an avatar group with a user's picture, and names them through the function.
    using UserInfoFiller = std::function<void(const std::string& uid, Group& avatarGroup,
                                              std::function<void(const std::string&)> setName)>;

    explicit CommentBarTablet(Services& services);

    Signal<const std::string&, std::size_t> likeSong;
    Signal<const PortalSong&> playSong;
    /// The host's; by default it fills nothing.
    UserInfoFiller addUserInfo = [](const std::string&, Group&, auto) {};

    void createView(const Options& options);
    void addSongData(const SharedSongRecord& record, std::size_t rowIndex);
    /// Shows no song: the buttons do nothing.
    void clearSong();
    void setSong(const SharedSongRecord& record);
    void addComment(const std::map<std::string, SharedSongComment>& comments);
    void setLikeButtonState(bool isLiked);
    void previewSong();
    void stopPreview();

    const std::optional<PortalSong>& song() const { return m_song; }
    std::optional<std::size_t> songIndex() const { return m_songIndex; }

    /// "Just now", "3 days ago", "300mins ago"... for a comment of that time.
    static std::string getCommentEslapsedTime(EpochMilliseconds time, EpochMilliseconds now);

private:
    void createLikeButton(double top);
    void createPreviewButton();
    void createPlayButton(double y);
    void onRowRender(TableRow& row);
    void setListening(bool isListening);

    Services& m_services;
    double m_width = 0;
    Handle<Text> m_songTitle;
    Handle<Group> m_avatarGroup;
    Handle<Text> m_nameObject;
    Handle<ButtonWithFloatBackground> m_likeButton;
    Handle<ButtonWithFloatBackground> m_previewButton;
    Handle<Group> m_listeningIcon;
    Handle<Group> m_stopIcon;
    Handle<TableView> m_listComments;
    std::vector<SharedSongComment> m_comments;
    std::optional<PortalSong> m_song;
    std::optional<std::size_t> m_songIndex;
    bool m_isListening = false;
};

} // namespace virelle
