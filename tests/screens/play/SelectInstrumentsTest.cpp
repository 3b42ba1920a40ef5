/*
 * Runs the instrument chooser in both of its display modes through the same steps: a tap on an
 * instrument that is switched off, a tap outside, and a real choice. The choice must report once,
 * reach the settings and move its icon into the corner.
 */
#include "screens/controls/SelectInstruments.h"

#include "core/Core.h"
#include "core/settings/ApplicationSettings.h"
#include "screens/Services.h"
#include "support/ScreenTest.h"

namespace virelle::test {
namespace {

using SelectInstrumentsTest = ScreenTest;

TEST_F(SelectInstrumentsTest, TheChosenInstrumentTakesTheCorner) {
    start();
    // A reference into the settings, so what the chooser writes there can be read here.
    Instrument& instrument = services().core.settings.instrument;
    for (const auto mode : {SelectInstruments::Mode::Fade, SelectInstruments::Mode::Transition}) {
        instrument = Instrument::Violin;
        auto& chooser = view().add<SelectInstruments>(services(), {.xDirection = 1, .mode = mode});
        int choices = 0;
        chooser.onSelectInstrument.connect(chooser, [&] { ++choices; });
        chooser.setActive(Instrument::Viola, false);
        const Bounds corner = boxOf("sound_icon_violin.png");

        tap("sound_icon_violin.png");
        // Viola is switched off, so this tap must neither choose nor close: Cello is still on
        // view.
        tap("sound_icon_viola.png");
        EXPECT_TRUE(sees("Cello"));
        tap(Point{200, 400});
        EXPECT_FALSE(sees("Cello"));

        tap("sound_icon_violin.png");
        tap("sound_icon_cello.png");
        EXPECT_EQ(choices, 1);
        EXPECT_EQ(instrument, Instrument::Cello);
        EXPECT_EQ(boxOf("sound_icon_cello.png"), corner);
        EXPECT_FALSE(sees("sound_icon_violin.png"));
        // Removed before the next round, whose icons would otherwise share the view with these.
        chooser.removeSelf();
    }
}

} // namespace
} // namespace virelle::test
