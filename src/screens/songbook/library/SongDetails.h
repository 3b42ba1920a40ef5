#pragma once

#include "music/SongLoader.h"
#include "screens/songbook/SongbookPlayer.h"
#include "screens/songbook/library/LibraryScene.h"

namespace virelle {

class SongDetailsBar;
class TableRow;
class TableView;

/// The scene "SongDetails", the track chooser: for a song whose melody the loader cannot tell, the
/// player listens to its tracks and picks the one to play.
class SongDetails : public LibraryScene {
public:
    explicit SongDetails(Services& services);

private:
    /// What a LISTEN button stands for.
    struct Preview {
        /// Absent for the whole song.
        std::optional<std::size_t> track;

        bool operator==(const Preview&) const = default;
    };

    void createContents(const SceneEvent& event) override;
    void stopPreview() override;

    void createTopBar();
    void createHeading(double top);
    void createTrackTable(double top);
    void drawTrack(TableRow& row);

    void togglePreview(Preview preview);
    void playPreview(Preview preview);
    void showCurrentPreview();
    void playTrack(std::size_t index);

    SongRecord m_song;
    std::vector<TrackListEntry> m_tracks;
    SongbookPlayer m_player;
    /// The one whose button says STOP, whether or not it sounds.
    std::optional<Preview> m_current;
    Handle<SongDetailsBar> m_bar;
    Handle<TableView> m_table;
};

} // namespace virelle
