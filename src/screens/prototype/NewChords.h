#pragma once

#include "engine/scene/Scene.h"
#include "screens/prototype/rules/FretCell.h"

namespace virelle {

class FloatButtonManagerViolin;
class NewChordsLayout;
class NotesRhythm2;
class TouchReceiver;
struct Services;
struct TouchEvent;

/// The fingerboard-rhythm prototype: a song's melody falls onto a violin's fingerboard, and waits
/// at each note for a finger on its pitch. Only the developer's song list opens it, and it goes
/// back there when the song ends.
class NewChords : public Scene {
public:
    explicit NewChords(Services& services);

    /// "NewChord" on the phone's layout, "NewChordTab" on the tablet's.
    const std::string& layoutName() const { return m_name; }

protected:
    void sceneCreated(const SceneEvent& event) override;
    void sceneWillEnter(const SceneEvent& event) override;
    void sceneEntered(const SceneEvent& event) override;
    void sceneExited(const SceneEvent& event) override;

private:
    void createTouchReceiver();
    void addBackground();
    void createLayout();
    void createNoteRhythm();
    void createMenu();

    void fingerPress(const TouchEvent& event);
    std::optional<FretCell> checkHit(const TouchEvent& event) const;
    void openMenu();
    void closeMenu();
    void home();
    void settings();
    void zoom();

    Services& m_services;
    Group* m_violinGroup = nullptr;
    TouchReceiver* m_touchReceiver = nullptr;
    NewChordsLayout* m_newChords = nullptr;
    NotesRhythm2* m_notesRhythm = nullptr;
    FloatButtonManagerViolin* m_fbManager = nullptr;
    std::string m_name;
    bool m_isTablet = false;
};

} // namespace virelle
