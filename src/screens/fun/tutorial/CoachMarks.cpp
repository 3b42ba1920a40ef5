/*
 * Builds two hints on a Spotlight that is added to the given view, with the explained object
 * lifted into it. The songbook hint adds a bubble and closes on a tap, while the pointing hint
 * connects no tap and stays. Both take the object's bounds in content coordinates to place what
 * they add.
 */
#include "screens/fun/tutorial/CoachMarks.h"

#include "core/Device.h"
#include "screens/controls/Spotlight.h"
#include "screens/fun/result/RewardButton.h"
#include "ui/Ui.h"
#include "ui/frame/PopupBg.h"
#include "ui/layout/Align.h"

namespace virelle::coachMarks {

void explainSongbook(Group& view, Ui& ui, DisplayObject& button, Action onClosed) {
    auto& spotlight = view.add<Spotlight>();
    spotlight.lift(button);

    auto& bubble = spotlight.add<Group>();
    bubble.add<PopupBg>({.width = 280 * dp, .height = 100 * dp});
    bubble.add<Text>({.text = ui.getString(StringKey::TUTORIAL_SELECT_BUTTON_SONGBOOK),
                      .fontSize = 16 * dp,
                      .color = Color::grey(0.2),
                      .y = -24 * dp,
                      .align = TextAlign::Center,
                      .maxWidth = 256 * dp});
    bubble.add<RewardButton>({.label = ui.getString(StringKey::BUTTON_OK_GOT_IT),
                              .size = {150 * dp, 42 * dp},
                              .isPrimary = true,
                              .y = 18 * dp});
    const Bounds target = button.contentBounds();
    // The bubble ends a little left of the button's middle, but its right edge is never nearer to
    // the left border than its own width. A bubble 280 wide over a button centred at 200 ends at
    // 280, so that it starts at 0 and is not cut off.
    const double right = std::max(target.center().x - 10 * deviceScale, bubble.width());
    align(bubble, {.right = right, .bottom = target.top});

    // The bubble's button gets no action of its own; the spotlight's tap does the closing, and
    // onClosed runs after it.
    spotlight.tapped.connect(spotlight, [&spotlight, onClosed = std::move(onClosed)] {
        spotlight.close();
        runIfSet(onClosed);
    });
}

void pointAt(Group& view, DisplayObject& target) {
    auto& spotlight = view.add<Spotlight>();
    spotlight.lift(target);
    const Bounds box = target.contentBounds();
    const double overlap = 10 * deviceScale;
    // The hand's point lies inside the target: for a box that ends at 300 with its middle at 50,
    // and an overlap of 10, it is at 290 and 40.
    spotlight.pointAt({box.right - overlap, box.center().y - overlap});
}

} // namespace virelle::coachMarks
