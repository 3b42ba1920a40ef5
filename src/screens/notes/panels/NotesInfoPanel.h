#pragma once

#include "engine/display/Group.h"
#include "engine/time/Transitions.h"

namespace virelle {

class IconLabel;
class RecordIcon;
class Ui;
struct SongRecord;

/// The tab on the top or bottom edge that says what the mode is doing. To change, it slides away
/// and comes back with the new content; `state` is the new one at once.
class NotesInfoPanel : public Group {
public:
    enum class State { Free, Song, Record };

    NotesInfoPanel(Ui& ui, double recordLabelGap);

    /// It was tapped while it asks for a song.
    Signal<> selectSongBook;
    /// The record button was tapped.
    Signal<> onTapRecordIcon;

    State state() const { return m_state; }
    void showFreePlay();
    void showSong(const SongRecord& song);
    void showRecord();
    /// Whether the record button and its label stand for a running take.
    void setRecording(bool isRecording);
    void setInfoGroupPosition(bool isOnTop);

private:
    void switchInfoGroupState(State state, Action addContent);
    void replaceContent(const Action& addContent);
    void addFreeText();
    void addRecordButton();
    void fitBackground();

    Ui& m_ui;
    double m_recordLabelGap;
    State m_state = State::Free;
    bool m_isRecording = false;
    /// 1 on the bottom edge, -1 on the top one.
    double m_outwards = 1;
    Group& m_slider;
    DisplayObject& m_background;
    Group& m_content;
    Handle<IconLabel> m_recordLine;
    Handle<RecordIcon> m_recordIcon;
    Transition m_slide;
};

} // namespace virelle
