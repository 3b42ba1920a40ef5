#pragma once

#include "screens/instrument/NoteGrid.h"
#include "support/MidiSketch.h"
#include "support/NotesPlayer.h"
#include "support/ScreenTest.h"

#include <gmock/gmock.h>

namespace virelle::test {

using Strings = std::vector<std::string>;

/// Steps that the tests of the play-with-notes mode share.
class NotesFixture : public ScreenTest {
protected:
    /// Starts on a phone whose fingerboard shows every note.
    void startWithAllNotes(std::function<void(SettingValues&)> settings = {});

    /// Where the note of that name is shown; of two, the one on the lower string.
    Point note(const std::string& name) const;
    /// The notes since the log was last read, as "+69" for a note-on and "-69" for a note-off.
    Strings heard();
    /// The analytics events of that name since the log was last read.
    std::vector<AnalyticsAttributes> analytics(const std::string& name);
    void chooseFromMenu(const std::string& icon);

    SongRecord catalogueSong(const std::string& id) const;
    /// A MIDI file of those tracks on the device. 480 ticks last 500 ms.
    SongRecord songOf(const std::vector<TrackSketch>& tracks) const;
    void selectSong(const SongRecord& song);
};

} // namespace virelle::test
