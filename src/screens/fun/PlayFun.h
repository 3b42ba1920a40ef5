#pragma once

#include "screens/fun/rules/RunScore.h"
#include "screens/play/SongScene.h"

namespace virelle {

class AutomaticBow;
class DisplayObject;
class InfoPanel;
class NotesRhythm;
class PlayAssistant;
class PopupResultPlayFun;
class ViolinStage;

/// The fun mode: notes run down the strings, and the player bows each as it arrives, for points.
class PlayFun : public SongScene {
public:
    explicit PlayFun(Services& services);
    ~PlayFun() override;

    void resumeFromLeaderboard() override;
    void onSelectNotenameType() override;
    void onLoadSoundfont() override;

    /// Pauses the game to explain the songbook button.
    void showTutorialOpenSongBook();
    /// Points at the target, for as long as the scene lasts.
    void launchTutorial(DisplayObject& target);

private:
    void createContents() override;
    void reconfigPosition() override;
    void enter(const PlayParams& params) override;
    void leave() override;
    void openMenu() override;
    void closeMenu() override;
    void performModeAction(MenuAction action) override;
    void onPortalClosed() override { showSongbook(); }
    void unloadSong() override;
    bool startSong(const SongRecord& part) override;
    bool hasSong() const override;
    void onSongbookCreated(Songbook& songbook) override;

    void createNoteRhythm(Group& layer);
    void createAssistants();
    void connectBow();
    void connectScore();
    void setStateSceneByChallengeMode();
    void showTutorial();
    void playSongTutorial();
    void completeSong();
    void createResultPopup();
    void showResult();

    Handle<Group> m_controlLayer;
    Handle<Group> m_bowLayer;
    std::unique_ptr<ViolinStage> m_stage;
    std::unique_ptr<AutomaticBow> m_automaticBow;
    Handle<NotesRhythm> m_notesRhythm;
    Handle<InfoPanel> m_infoPanel;
    Handle<PlayAssistant> m_playAssistant;
    Handle<PopupResultPlayFun> m_popupResult;
    RunScore m_score;
};

} // namespace virelle
