#pragma once

#include "screens/instrument/SoundingNotes.h"
#include "screens/play/SongScene.h"

namespace virelle {

class Fingerboard;
class GuideMarks;
class NotesInfoPanel;
class LayoutProfile;
class NotesRhythm3;
class PopupResultPlayNotes;
class Recorder;
struct LoadedSong;

/// The play-with-notes mode: a fingerboard to play freely, to be led through a song on, or to
/// record from.
class PlayWithNotes : public SongScene {
public:
    enum class Profile { Phone, Tablet };

    PlayWithNotes(Services& services, Profile profile);
    ~PlayWithNotes() override;

    /// The controls move with the strings, so all is laid out anew, as for the other hand.
    void changeStringOption() override { changeHandOption(); }
    void onSelectNotenameType() override;
    void onLoadSoundfont() override { changeTrackChannel(); }

private:
    void createContents() override;
    void reconfigPosition() override;
    MenuButton::Edge menuEdge() const override;
    void enter(const PlayParams& params) override;
    void leave() override;
    void openMenu() override;
    void closeMenu() override;
    void performModeAction(MenuAction action) override;
    void record() override;

    void unloadSong() override;
    bool startSong(const SongRecord& part) override;
    bool hasSong() const override { return m_notesRhythm != nullptr; }
    void refreshInstrument() override;

    void createFingerboard();
    void createInfoPanel(Group& layer);
    void createRecorder();
    void showTutorial();
    void selectKeySignature();
    void zoom();
    void freePlay();
    void dropGuide();
    /// Starts the guide, or lets it go on, while the scene is on screen.
    void startGuide();
    void createGuide(LoadedSong song);
    /// Gives the channels the programs of the song, or else the sound of free play.
    void changeTrackChannel();
    void playComplete();
    void showResult(const SongRecord& song);

    std::unique_ptr<LayoutProfile> m_profile;
    Handle<Fingerboard> m_board;
    Handle<NotesInfoPanel> m_infoPanel;
    std::unique_ptr<Recorder> m_recorder;
    /// What the guides play. It outlives each, so that the last notes of a song ring out.
    SoundingNotes m_guideNotes;
    std::unique_ptr<NotesRhythm3> m_notesRhythm;
    Handle<GuideMarks> m_guideMarks;
    Handle<PopupResultPlayNotes> m_popupResult;
};

} // namespace virelle
