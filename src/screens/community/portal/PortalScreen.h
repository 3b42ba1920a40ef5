#pragma once

#include "online/community/SharedSong.h"
#include "screens/community/portal/PortalOptions.h"
#include "screens/play/PlayProtocol.h"
#include "ui/popup/Popup.h"

namespace virelle {

class Online;
class TableRow;
class TableView;

/// The portal: a full-screen list of the songs that players have published, newest first. It is
/// made for one visit, and only reports what the player wants; the scene under it carries that out.
class PortalScreen : public Popup {
public:
    PortalScreen(Online& online, PortalOptions options);

    /// Comes once, when the screen has gone.
    Signal<const PortalEvent&> chosen;

    bool onKeyEvent() override;

private:
    void createTopBar();
    void fetchSongs();
    void showSongs(const std::optional<std::vector<SharedSong>>& songs);
    void drawSong(TableRow& row);
    /// Takes the place of the list, and of the notice before it.
    Group& showNotice(const std::string& icon, const std::string& message);
    void leave(const PortalEvent& event);

    Online& m_online;
    PortalOptions m_options;
    std::vector<SharedSong> m_songs;
    Handle<TableView> m_table;
    Handle<Group> m_notice;
};

} // namespace virelle
