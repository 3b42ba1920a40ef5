#pragma once

#include "screens/play/PlayScene.h"

namespace virelle {

class Songbook;
class SongbookButton;
class SongProgress;

/// A play mode with songs. It hosts the songbook, and takes a chosen song as far as a part that is
/// on the device, downloading it if need be; the mode only has to play that part.
///
/// When the songbook closes without a choice, the mode gets `onLoadSoundfont`, since a preview may
/// have changed the programs, and then `closeMenu`.
class SongScene : public PlayScene {
public:
    void selectSong(const SongSelection& selection) final;
    void onLogin() final;

protected:
    using PlayScene::PlayScene;

    /// Another song is coming, perhaps only after a download: drop the one that is loaded, if any.
    /// `selection()` is the new one already.
    virtual void unloadSong() = 0;
    /// Loads and starts that part of `selection()`, and says whether it could.
    virtual bool startSong(const SongRecord& part) = 0;
    /// Whether a song is loaded, which a change of instrument then starts anew.
    virtual bool hasSong() const = 0;
    /// The instrument in the settings has changed, by the player's choice or the song's.
    virtual void refreshInstrument() {}
    /// For the songbook's events that concern one mode only.
    virtual void onSongbookCreated(Songbook&) {}

    /// `addControls`, with the progress bar and the songbook button. The mode places the button,
    /// and hides the bar when it has no use for it; a song that starts shows it, empty.
    void addSongControls(Group& layer);
    SongProgress& songProgress() const { return *m_songProgress; }
    SongbookButton& songbookButton() const { return *m_songbookButton; }

    /// The song chosen last, as it was handed over. It stays after the song has ended.
    const std::optional<SongSelection>& selection() const { return m_selection; }
    /// Selects it again with its track, as an ordinary run.
    void playAgain();
    /// "Title - Author", as analytics names the selected song.
    std::string songLabel() const;
    /// Tells the analytics client that the song was played to its end.
    void logPlayComplete();
    /// Counts a finished song, and shows its result once the rate popup, if due, is answered.
    void addPlayCount(Action showResult = {});

    /// Pauses, and opens the songbook.
    void showSongbook(Action onShown = {});
    /// The songbook, made if need be but not opened, for a mode that wants it to pick a song.
    Songbook& closedSongbook();
    /// Null until it has been opened.
    Songbook* songbook() const { return m_songbook.get(); }
    void refreshSongListView();
    /// Opens the track chooser, which comes back here.
    void gotoShareSongScene(const SongRecord& song);

    void playShareSong(const PortalSong& song) final;
    void uploadSong() final;

private:
    void onInstrumentSelected() final;

    void requestSongOnline(std::optional<Instrument> instrument);
    void adoptInstrument(Instrument instrument);
    void showInstrument();
    void logSelection();
    void createSongbook();

    std::optional<SongSelection> m_selection;
    /// Owns the wait for the selected song's download, which a later selection ends.
    Scope m_download;
    Handle<SongProgress> m_songProgress;
    Handle<SongbookButton> m_songbookButton;
    Handle<Songbook> m_songbook;
};

} // namespace virelle
