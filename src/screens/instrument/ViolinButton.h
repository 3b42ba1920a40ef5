#pragma once

#include "music/SongNote.h"
#include "screens/instrument/ButtonEvent.h"
#include "screens/instrument/MultitouchButtonViolin.h"

namespace virelle {

class SoundManager;
class Sprite;
class Text;
class ViolinButton;

/// The buttons of one fingerboard that sound, by MIDI key.
using PlayingNotes = std::map<int, Handle<ViolinButton>>;

/// One note of the fingerboard. It sounds and lights up while a finger holds it, unless a higher
/// note of its string is held too.
class ViolinButton : public MultitouchButtonViolin {
public:
    enum class Look { Normal, ActiveShort, ActiveLong };

    static constexpr int freePlayChannel = 15;

    /// `playingNotes` is shared by all the buttons of a board.
    ViolinButton(SoundManager& sound, PlayingNotes& playingNotes, int string);

    /// The MIDI key and channel of the next press; a note that sounds ends as it began.
    int id = 0;
    int channel = freePlayChannel;

    /// Each comes after the note has started or stopped.
    Signal<ButtonEvent> touchInButton;
    /// Comes a second time when the finger lifts from a note that a higher one has ended.
    Signal<ButtonEvent> touchOutButton;
    /// A finger lifted, at that point.
    Signal<Point> performAction;

    Text& label() const { return m_label; }
    void setLook(Look look);
    void resetState() { setLook(Look::Normal); }
    /// Ends the note, if it sounds, though the finger may stay.
    void endNote();
    /// A disabled button shows only its label, and is mute.
    void setEnabled(bool isEnabled);

protected:
    void onTouchIn() override;
    void onTouchOut() override;
    void perform(const TouchEvent& event) override;
    void willBeRemoved() override { endNote(); }

private:
    void keepHighestOfString();

    SoundManager& m_sound;
    PlayingNotes& m_playingNotes;
    int m_string;
    Sprite& m_face;
    Text& m_label;
    /// Of the last press.
    SongNote m_note;
    bool m_isSounding = false;
    bool m_isEnabled = true;
};

} // namespace virelle
