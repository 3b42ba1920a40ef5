/*
 * Drives the rhythm prototype from the developer's song list to a struck note and then through its
 * zoom menu. It searches the display tree by type for the running game and its layout, so that the
 * finger lands on the cell that the current step asks for. The song must be open before a note can
 * be pressed, and the finger stays down until the picture of the struck note is taken.
 */
#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/scene/SceneAdapter.h"
#include "gallery/Tours.h"
#include "gallery/Visitor.h"
#include "screens/SceneParams.h"
#include "screens/prototype/NewChordsLayout.h"
#include "screens/prototype/NotesRhythm2.h"
#include "screens/prototype/rules/RhythmRun.h"

namespace virelle::test {

namespace {

// The fingerboard-rhythm prototype, entered as a developer does: through the song list.

template <typename Wanted>
Wanted* findIn(Group& group) {
    // Searches depth first: a child is tested, then its own children, before the next sibling.
    // Children that are not groups are passed over.
    for (std::size_t index = 0; index < group.numChildren(); ++index) {
        auto* inner = dynamic_cast<Group*>(&group.child(index));
        // A cast from null gives null, so a child that is no group fails both tests. The
        // assignment inside the condition keeps what the deeper search found.
        if (auto* found = dynamic_cast<Wanted*>(inner);
            found || (inner && (found = findIn<Wanted>(*inner))))
            return found;
    }
    return nullptr;
}

/// Presses the cell of the note that waits, and answers the finger.
TouchId pressWaitingNote(Visitor& visitor) {
    // Both searches are dereferenced at once, so the prototype must already be on the screen. The
    // run is held by reference, which lets the wait below see it change.
    const RhythmRun& run = *findIn<NotesRhythm2>(visitor.view())->run();
    visitor.waitUntil([&run] { return run.isHalted(); }, 20s);
    const Rectangle& cell =
        findIn<NewChordsLayout>(visitor.view())->cell(run.step(run.currentStepIndex()).cell);
    constexpr TouchId finger = 1;
    // The cell's position is relative to its parent, so the parent converts it to the content
    // coordinates that the press is given.
    visitor.press(cell.parent()->localToContent(cell.position()), finger);
    return finger;
}

void prototype(Visitor& visitor) {
    visitor.arriveIn(sceneNames::testScene, TestSceneParams{.nextScene = sceneNames::newChords});
    visitor.photograph("dormant-prototype-list");
    visitor.tap("amazing_grace", 1s);
    visitor.wait(3s);
    visitor.photograph("dormant-prototype");

    const TouchId finger = pressWaitingNote(visitor);
    visitor.wait(300ms);
    visitor.photograph("dormant-prototype-struck");
    visitor.release(finger);

    visitor.tap("float_icon_menu.png");
    visitor.photograph("dormant-prototype-menu");
    visitor.tap("menu_shape_zoom.png");
    const Point knob = visitor.boxOf("tut_step.png").center();
    visitor.press(knob);
    // The tablet zooms in, to hide the columns off the neck; the phone out, to show eleven.
    visitor.moveTo({knob.x + (visitor.isTablet() ? 600 : -600), knob.y}, 300ms);
    visitor.release();
    visitor.wait(300ms);
    visitor.photograph("dormant-prototype-zoom");
    visitor.tap("OK");
    visitor.wait(2s);
    visitor.photograph("dormant-prototype-zoomed");
}

} // namespace

std::vector<Tour> prototypeTours() {
    return {{"dormant", prototype}};
}

} // namespace virelle::test
