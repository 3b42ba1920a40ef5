/*
 * Steers the prototype by touch and reads its state from the objects on screen. A test starts in
 * the song list or directly in the prototype, then repeats one cycle: wait until the stream halts,
 * press the cell of the current step, hold, release. The engine and the layout are searched for in
 * the view at each call, so nothing here keeps a pointer to a scene that may have been left.
 */
#include "screens/prototype/PrototypeFixture.h"

#include "core/SceneNames.h"
#include "core/settings/SettingValues.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/SceneParams.h"
#include "screens/prototype/NewChordsLayout.h"
#include "screens/prototype/NotesRhythm2.h"
#include "screens/prototype/rules/RhythmRun.h"

namespace virelle::test {

namespace {

// How long each note is held when a whole song is played.
constexpr Milliseconds holdTime = 100ms;

} // namespace

void PrototypeFixture::startInList(std::function<void(SettingValues&)> settings) {
    start({.scene = sceneNames::testScene,
           .params = TestSceneParams{.nextScene = sceneNames::newChords},
           .screen = GetParam(),
           .settings = std::move(settings)});
    wait(settleTime);
}

void PrototypeFixture::chooseSong(const std::string& name) {
    tap(name, 1s);
    // The scene is tested first because engine() throws while the view holds no prototype.
    waitUntil([this] { return inPrototype() && engine().isPlaying(); });
}

void PrototypeFixture::startWith(const std::string& fileName,
                                 std::function<void(SettingValues&)> settings) {
    start({.scene = sceneNames::newChords,
           .params = PickedSongParams{.name = fileName, .fileName = fileName},
           .screen = GetParam(),
           .settings = std::move(settings)});
}

bool PrototypeFixture::inPrototype() const {
    // A scene that is still fading in or out does not count, even when its name is already the
    // current one.
    return scenes().currentSceneName() == sceneNames::newChords && !scenes().isChanging();
}

NotesRhythm2& PrototypeFixture::engine() const {
    auto* found = findIn<NotesRhythm2>(view());
    if (!found)
        throw std::logic_error("no prototype on screen");
    return *found;
}

const RhythmRun& PrototypeFixture::run() const {
    // The engine can be on screen without a run, as after a song that failed to load.
    if (!engine().run())
        throw std::logic_error("no song in the prototype");
    return *engine().run();
}

NewChordsLayout& PrototypeFixture::layout() const {
    return *findIn<NewChordsLayout>(view());
}

Point PrototypeFixture::cellPoint(FretCell cell) const {
    const Rectangle& area = layout().cell(cell);
    // The cell's position is relative to its parent, so the parent has to convert it into the
    // coordinates that touches use.
    return area.parent()->localToContent(area.position());
}

bool PrototypeFixture::waitForWaitingNote(Milliseconds limit) {
    // Leaving the prototype also ends the wait, and is tested first since run() would throw once
    // the engine is gone.
    waitUntil([this] { return !inPrototype() || run().isHalted(); }, limit);
    return inPrototype();
}

int PrototypeFixture::strikeCurrent(TouchId finger) {
    const RhythmRun::Step& step = run().step(run().currentStepIndex());
    press(cellPoint(step.cell), finger);
    return step.id;
}

std::vector<int> PrototypeFixture::playToTheEnd() {
    std::vector<int> struck;
    while (waitForWaitingNote()) {
        struck.push_back(strikeCurrent());
        wait(holdTime);
        release();
        wait(1ms);
    }
    return struck;
}

std::vector<std::string> PrototypeFixture::heard() {
    std::vector<std::string> keys;
    for (const LogEvent& event : log()) {
        // Other events may carry no key, so the type is checked before the key is read.
        if (event.type == "noteOn" || event.type == "noteOff")
            keys.push_back((event.type == "noteOn" ? "+" : "-") + std::to_string(*event.key));
    }
    return keys;
}

} // namespace virelle::test
