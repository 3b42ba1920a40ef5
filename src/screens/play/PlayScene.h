#pragma once

#include "engine/scene/Scene.h"
#include "screens/controls/MenuButton.h"
#include "screens/controls/MenuData.h"
#include "screens/play/PlayProtocol.h"
#include "screens/play/PopupController.h"

namespace virelle {

class ControlPanel;
class InstrumentPicker;
struct Services;

/// What the three play modes share: the menu button and its control panel, the instrument picker,
/// the standing popups, the shared-songs portal, pausing, and going when it is left. A mode fills
/// in the hooks.
///
///     void PlayWithChords::createContents() {
///         m_violin = &playArea().add<Violin>();
///         addControls(playArea().add<Group>());
///     }
class PlayScene : public Scene, public PlayProtocol {
public:
    /// Asks whether to quit.
    bool onKeyEvent() override;

    /// Something covers the instrument: the fingers on it let go, and the game halts.
    void pauseGameplay() final;
    /// Also unlocks the back key.
    void resumeGameplay() final;
    void performActionFromSharePortal(const PortalEvent& event) final;
    void onLogin() override;
    /// The same parts of the screen follow a sign-out.
    void onLogout() { onLogin(); }
    void changeHandOption() final;

protected:
    PlayScene(Services& services, PlayMode mode);

    /// Builds the mode into `playArea()`, and calls `addControls`.
    virtual void createContents() = 0;
    /// Lays the mode out for the hand: before each entry, and when the setting changes.
    virtual void reconfigPosition() = 0;
    /// The scene has been entered. The parameters are empty when the opener passed none.
    virtual void enter(const PlayParams& params) = 0;
    /// The scene is about to be left. It goes afterwards unless `doNotRemoveScene` is set.
    virtual void leave() = 0;
    /// Something covers the instrument: halt the game and end the notes. May come twice in a row.
    virtual void openMenu() = 0;
    /// The instrument is free again. May come without `openMenu` before it.
    virtual void closeMenu() = 0;
    /// One of the mode's own rows of the control panel was chosen. The game is still paused.
    virtual void performModeAction(MenuAction action) = 0;
    /// The player picked another instrument, which is stored already. `closeMenu` follows.
    virtual void onInstrumentSelected() = 0;

    virtual MenuButton::Edge menuEdge() const { return MenuButton::Edge::Side; }
    /// Opens the play-with-notes mode in its record state.
    virtual void record();
    /// Hands the song to the fun mode.
    virtual void playShareSong(const PortalSong& song);
    /// Opens the player's own songs, which lead back to the fun mode.
    virtual void uploadSong();
    /// The player left the portal without choosing anything. The game goes on.
    virtual void onPortalClosed();

    Services& services() const { return m_services; }
    /// Holds the mode's layers. Popups lie above it, however these are reordered.
    Group& playArea() const { return *m_playArea; }
    /// Puts the menu button and the instrument picker into a layer that is never mirrored.
    void addControls(Group& layer);
    /// Places them anew, as when `menuEdge` has changed.
    void placeControls();
    InstrumentPicker& instrumentPicker() const { return *m_instrumentPicker; }

    void saveLastMode();
    /// Holds the back key for half a second.
    void setLockBack();
    void showControlPanel();
    void gotoSharePortal();
    void openMidiList(const std::string& previousScene);
    /// Leaves for the choice of modes.
    void home();

private:
    void sceneCreated(const SceneEvent& event) final;
    void sceneWillEnter(const SceneEvent& event) final;
    void sceneEntered(const SceneEvent& event) final;
    void sceneWillExit(const SceneEvent& event) final;
    void sceneExited(const SceneEvent& event) final;

    void performMenuAction(MenuAction action);
    void performLogin();

    Services& m_services;
    PlayMode m_mode;
    PopupController m_popups;
    Handle<Group> m_playArea;
    Handle<MenuButton> m_menuButton;
    Handle<InstrumentPicker> m_instrumentPicker;
    Handle<ControlPanel> m_controlPanel;
};

} // namespace virelle
