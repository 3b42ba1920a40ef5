#pragma once

#include "music/ChordRecord.h"
#include "music/SongNote.h"
#include "screens/play/PlayScene.h"

namespace virelle {

class ChordMarkers;
class ChordStepButton;
class ChordsSelect;
class ViolinStage;

/// The chords mode: free play over one of the player's chords. The bow sounds the chord's note of
/// whichever string it crosses, one note at a time.
class PlayWithChords : public PlayScene {
public:
    explicit PlayWithChords(Services& services);
    ~PlayWithChords() override;

    void onSelectNotenameType() override;
    void onLoadSoundfont() override;

private:
    void createContents() override;
    void reconfigPosition() override;
    void enter(const PlayParams& params) override;
    void leave() override;
    void openMenu() override;
    void closeMenu() override;
    void performModeAction(MenuAction action) override;
    void onInstrumentSelected() override;

    void createChordBar();
    void createStepButtons(Group& layer);
    void connectBow();
    void updateMultitouch();

    std::size_t stringActive() const;
    void soundStroke();
    void silence();

    std::unique_ptr<ViolinStage> m_stage;
    Handle<Group> m_controlLayer;
    Handle<Group> m_bowLayer;
    Handle<ChordMarkers> m_markers;
    Handle<ChordsSelect> m_chordsSelect;
    Handle<ChordStepButton> m_btnNext;
    Handle<ChordStepButton> m_btnBack;
    ChordNotes m_currentNotes;
    std::optional<SongNote> m_playingNote;
};

} // namespace virelle
