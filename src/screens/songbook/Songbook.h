#pragma once

#include "screens/play/PlayProtocol.h"
#include "ui/popup/Popup.h"

#include <memory>

namespace virelle {

struct Services;

/// The song browser that a play scene opens over itself, in the layout that suits the device.
/// A scene makes one, and keeps it for as long as it lives:
///
///     auto& songbook = view.add<Songbook>(services);
///     songbook.initData();
///     songbook.events.selectSong.connect(*this, [this](const SongSelection& song) { ... });
///     songbook.show();
class Songbook : public Popup {
public:
    /// What the player asks of the host. Each comes once the songbook has flown out, unless its
    /// operation says otherwise.
    struct Events {
        Signal<const SongSelection&> selectSong;
        Signal<> closeSongBook;
        /// Follows `closeSongBook`: the player wants to record a new song.
        Signal<> record;
        /// A sign-in for publishing has fetched the player's data.
        Signal<> onLogin;
        /// The player wants the community's songs.
        Signal<> shareSong;
        Signal<const SongRecord&> gotoShareSongScene;
        /// The select-song tutorial is over.
        Signal<> showTutorialOpenSongBook;
    };

    explicit Songbook(Services& services);
    ~Songbook() override;

    Events events;
    /// While set, the back key does nothing.
    bool lockBack = false;

    /// Once, before all else. It opens the first tab, and so starts a preview.
    void initData();
    void show(Action done = {}) override;
    void hide(Action done = {}) override;
    bool onKeyEvent() override;

    /// Builds the tabs anew, for the player's present level. Redraw them afterwards.
    void refreshSongListData();
    /// Redraws the current tab.
    void refreshSongListView();
    void stopPlaying();
    /// Puts the song first among those played last, closes, and hands it to the host.
    void playSong(SongRecord song, std::optional<Instrument> instrument = {});

    /// These two emit `selectSong` at once, and leave the songbook open or closed as it is.
    void playRandomSong(bool isTutorial = false);
    void playSongTutorial();

    /// Lists the recordings anew, and forgets the device's MIDI files until the next scan.
    void addRecordSong();
    /// Scans the device for MIDI files, which may have to wait for the player's permission.
    void addMidiSongs(Action done = {});
    /// Scans for both, and previews one.
    void openMIDI();
    /// Lists the MIDI files of the last scan, if the record tab is in view.
    void refreshMidiSongsList();
    void showRecordTab();

    void shareSong();
    void gotoShareSongScene(const SongRecord& song);
    /// Points the player to the violin button of a top hit, and waits for it to be pressed.
    void showTutorialSelectSong();

private:
    struct Parts;

    void willBeRemoved() override;

    Parts& parts() const;
    void guarded(const char* operation, const Action& action);
    void connectParts();
    void didFlyIn(const Action& done);

    void leave(Action then);
    void close();
    void recordNewSong();
    void openLeaderboard(const std::string& songId);

    void pointAtViolinButton();
    void finishTutorial();
    void lockBackKey(bool isLocked);

    Services& m_services;
    std::unique_ptr<Parts> m_parts;
};

} // namespace virelle
