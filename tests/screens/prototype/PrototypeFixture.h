#pragma once

#include "engine/display/Group.h"
#include "screens/prototype/rules/FretCell.h"
#include "support/ScreenTest.h"

namespace virelle {
class NewChordsLayout;
class NotesRhythm2;
class RhythmRun;
} // namespace virelle

namespace virelle::test {

/// The first object of that class in the group, at any depth.
template <typename Wanted>
Wanted* findIn(const Group& group) {
    for (std::size_t index = 0; index < group.numChildren(); ++index) {
        DisplayObject& child = group.child(index);
        if (auto* found = dynamic_cast<Wanted*>(&child))
            return found;
        if (const auto* inner = dynamic_cast<const Group*>(&child)) {
            if (auto* found = findIn<Wanted>(*inner))
                return found;
        }
    }
    return nullptr;
}

/// Steps that the tests of the fingerboard-rhythm prototype share, on a phone or a tablet.
class PrototypeFixture : public ScreenTest, public testing::WithParamInterface<ScreenInfo> {
protected:
    /// In the developer's song list, set to open the prototype.
    void startInList(std::function<void(SettingValues&)> settings = {});
    /// Taps the song in the list, and waits until its first note falls.
    void chooseSong(const std::string& name);
    /// Straight into the prototype with that song file.
    void startWith(const std::string& fileName, std::function<void(SettingValues&)> settings = {});

    bool inPrototype() const;
    NotesRhythm2& engine() const;
    const RhythmRun& run() const;
    NewChordsLayout& layout() const;
    /// The middle of a touch cell, on screen.
    Point cellPoint(FretCell cell) const;
    /// Waits until the stream halts at a note, or the prototype has been left.
    bool waitForWaitingNote(Milliseconds limit = 30s);
    /// Presses the current step's cell; answers its pitch.
    int strikeCurrent(TouchId finger = 1);
    /// Strikes every note that waits, a tenth of a second each, until the prototype is left.
    /// Answers the pitches struck.
    std::vector<int> playToTheEnd();
    /// The keys since the log was last read, as "+69" for a note-on and "-69" for a note-off.
    std::vector<std::string> heard();
};

} // namespace virelle::test
