#pragma once

#include "engine/display/Group.h"
#include "screens/prototype/rules/FretCell.h"
#include "screens/prototype/rules/PrototypeSong.h"
#include "screens/prototype/rules/RhythmEvents.h"

#include <map>

namespace virelle {

class NewChordsLayout;
class NewNote;
class RhythmRun;
class Sprite;
class TouchEffect;
struct Services;
struct TouchEvent;

/// The falling notes of the fingerboard-rhythm prototype, over a layout's strings and columns. It
/// loads a song into a RhythmRun, which has the rules, and gives it frames, fingers, sound and
/// pictures. It keeps no score.
class NotesRhythm2 : public Group, public RhythmEvents {
public:
    struct Options {
        /// Screen units a millisecond.
        double speed = 0;
        /// How far ahead notes are made, in screen units.
        double renderRange = 0;
        /// It must live as long as the engine.
        const NewChordsLayout& layout;
    };

    NotesRhythm2(Services& services, const Options& options);
    ~NotesRhythm2() override;

    /// A song that cannot be played is reported in an alert, and leaves the engine without one.
    void loadSong(const std::string& fileName);
    /// Prepares a song that has been loaded already.
    void playSong(PrototypeSong song);
    /// Removes every note of the song, and forgets it.
    void unloadSong();
    /// Null without a song.
    const RhythmRun* run() const { return m_run.get(); }
    bool isPlaying() const { return m_isPlaying; }
    int fretActive() const { return m_fretActive; }

    void start();
    void stop();
    void fingerPress(const TouchEvent& event, std::optional<FretCell> cell);
    /// Shows that many columns, counted from the right.
    void changeNotePos(int fretActive);

    /// The step of the first note near the point, which then counts as hit.
    std::optional<std::size_t> checkHit(Point point);
    void removeNote(std::size_t step);
    /// Reports a miss; the prototype judges nothing, so only a developer would.
    void onMiss(const std::string& message) { missed.emit(message); }
    Signal<const std::string&> missed;

protected:
    void willBeRemoved() override { unloadSong(); }

private:
    struct StepView {
        Handle<NewNote> note;
        Handle<Sprite> hint;
        Handle<TouchEffect> effect;
        bool hit = false;
    };

    void connectEvents();
    void enterFrame();
    void placeNotes();
    void place(std::size_t step, StepView& view);
    double getHintWidth(int column) const;
    void createNote(std::size_t step);
    void strike(std::size_t step);
    void removeStep(std::size_t step);
    void showAlert(const std::string& fileName);

    Services& m_services;
    Options m_options;
    Group& m_notesGroup;
    std::unique_ptr<RhythmRun> m_run;
    std::map<std::size_t, StepView> m_steps;
    int m_fretActive = FretCell::columnCount;
    bool m_isPlaying = false;
    Milliseconds m_startTime{0};
};

} // namespace virelle
