/*
 * Lists a song's tracks and lets the player hear one, or the whole song, before choosing. LISTEN
 * buttons all lead to `togglePreview`, which stops the sound, updates `m_current` and the buttons,
 * and then starts the new preview. The whole song plays through `m_player` and a single track
 * through the shared `trackPreview`. Choosing a track leads back to the previous scene with the
 * song and the track's name.
 */
#include "screens/songbook/library/SongDetails.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/views/TableView.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "screens/songbook/SongbookStyle.h"
#include "screens/songbook/library/SongDetailsBar.h"
#include "screens/songbook/library/TrackRow.h"
#include "screens/songbook/rows/ListenButton.h"
#include "sound/Sound.h"
#include "sound/TrackPreview.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

namespace style = songbookStyle;

// In mdp.
constexpr double headingHeight = 36;
constexpr double trackRowHeight = 60;

} // namespace

SongDetails::SongDetails(Services& services) : LibraryScene(services, 400ms), m_player(services) {}

void SongDetails::createContents(const SceneEvent& event) {
    const auto& params = std::any_cast<const SongDetailsParams&>(event.params);
    // Copied, because the buttons use the song long after this event has passed.
    m_song = params.song;
    setPreviousScene(params.previousScene);

    createTopBar();
    createHeading(m_bar->bottom());
    // Without a track list there is no table, and `m_table` stays empty; the whole song can still
    // be heard or published from the bar.
    if (auto tracks = services().core.songLoader.getTrackList(m_song).tracks) {
        m_tracks = std::move(*tracks);
        createTrackTable(m_bar->bottom() + headingHeight * mdp);
    }
}

// Stops both sources, so callers need not know whether a track or the whole song was playing.
void SongDetails::stopPreview() {
    m_player.stopPlaying();
    services().sound.trackPreview.stop();
}

void SongDetails::createTopBar() {
    m_bar = view().add<SongDetailsBar>(services().ui, m_song);
    m_bar->onBackPress.connect(*this,
                               [this] { perform("goBack", [this] { backToPreviousScene({}); }); });
    m_bar->sharePressed.connect(*this, [this] { performUploadSong(m_song); });
    m_bar->listenButton().pressed.connect(*this, [this] { togglePreview({}); });
}

void SongDetails::createHeading(double top) {
    // The middle of the heading, moved down a little: 36 / 2 + 2 = 20 mdp below `top`.
    const double middle = top + (headingHeight / 2 + 2) * mdp;
    view().add<Sprite>({.name = "result_shape_songbook.png",
                        .height = 22 * mdp,
                        .color = style::gold,
                        .x = 41 * dp,
                        .y = middle});
    view().add<Text>({.text = "Tracks",
                      .font = Font::SystemBold,
                      .fontSize = 16 * mdp,
                      .color = style::gold,
                      .x = style::textLeft * dp,
                      .y = middle,
                      .anchorX = 0});
}

void SongDetails::createTrackTable(double top) {
    const Bounds screen = screenBounds();
    m_table = view().add<TableView>({.top = top,
                                     .width = screen.width(),
                                     .height = screen.bottom - top,
                                     .onRowRender = [this](TableRow& row) { drawTrack(row); }});
    // One row for each track and no others, so a row's index is also its index in `m_tracks`.
    for (std::size_t count = 0; count < m_tracks.size(); ++count) {
        m_table->insertRow(
            {.rowHeight = trackRowHeight * mdp, .rowColor = {.over = Color::transparent()}});
    }
}

void SongDetails::drawTrack(TableRow& row) {
    const std::size_t index = row.index();
    auto& card = row.add<TrackRow>(row.localBounds().size(), m_tracks[index]);
    // A row may be drawn after its preview has begun, so it takes its state from `m_current`.
    card.setSelected(m_current == Preview{index});
    card.listenPressed.connect(*this, [this, index] { togglePreview({index}); });
    card.playPressed.connect(*this, [this, index] { playTrack(index); });
}

void SongDetails::togglePreview(Preview preview) {
    perform("playPreview", [&] {
        stopPreview();
        // With track 2 on, pressing track 2 clears `m_current` and the sound stays off; pressing
        // track 0 puts 0 in its place and starts it.
        m_current = m_current == preview ? std::nullopt : std::optional(preview);
        showCurrentPreview();
        if (m_current)
            playPreview(preview);
    });
}

void SongDetails::playPreview(Preview preview) {
    // With no local file nothing sounds, though the button has already changed.
    if (!m_song.localPath)
        return;
    TrackPreview& trackPreview = services().sound.trackPreview;
    if (!preview.track)
        m_player.previewRecordSong(m_song);
    else if (trackPreview.init(m_song, m_tracks[*preview.track].name))
        trackPreview.play();
}

void SongDetails::showCurrentPreview() {
    // `Preview{}` is the whole song, while an empty `m_current` equals no `Preview` at all. So
    // after a stop no button is lit.
    m_bar->listenButton().setListening(m_current == Preview{});
    if (!m_table)
        return;
    // Rows that are not drawn are left out; `drawTrack` sets their state when they are.
    for (const TableRow* row : m_table->drawnRows())
        row->find<TrackRow>()->setSelected(m_current == Preview{row->index()});
}

void SongDetails::playTrack(std::size_t index) {
    perform("playTrack", [&] {
        scenes().dropScene(sceneNames::midiList);
        backToPreviousScene({.playSong = m_song, .track = m_tracks[index].name});
    });
}

} // namespace virelle
