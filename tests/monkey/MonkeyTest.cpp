/*
 * Drives the whole app with a seeded Monkey and reads its report: an optional failure text and the
 * places it reached. The two parameterized suites expect runs without a failure, one in the
 * ordinary app and one in harness mode. The last test turns this round: it breaks a promise while
 * the monkey is running and expects the report to name that breach, which shows that a silent
 * report means something.
 */
#include "monkey/Monkey.h"

#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/display/Group.h"
#include "engine/display/Rectangle.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "plugins/Plugins.h"
#include "plugins/synth/FluidSynthesizer.h"
#include "ui/Ui.h"
#include "ui/layout/Align.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using testing::Contains;
using testing::HasSubstr;

// The parameter is the seed, which is what makes a run differ from the next.
class BriefRun : public testing::TestWithParam<int> {};

TEST_P(BriefRun, BreaksNothing) {
    const Monkey::Report report = Monkey(GetParam()).run(5000);
    EXPECT_EQ(report.failure.value_or(""), "");
    // Guards against a run that passes only because it stayed on a few screens.
    EXPECT_GE(report.reached.size(), 6u);
}

// Phone and tablet, offline and with a failing backend.
INSTANTIATE_TEST_SUITE_P(Seed, BriefRun, testing::Values(1, 2, 3, 4));
// The way out at the end meets the fun mode's first lesson, which ignores the back key.
INSTANTIATE_TEST_SUITE_P(Lesson, BriefRun, testing::Values(20181));

// One harness run: the seed, where it starts, and a place it has to reach.
struct HarnessSeed {
    int seed;
    /// Empty: the seed's own choice.
    std::string launcher;
    // A scene name that must be among the reached places, or the run counts as failed even without
    // a complaint.
    std::string place;
    /// The community is all taps, and takes as long for fewer events.
    std::int64_t eventCount = 5000;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter, for
// example "6-translation-community" or just "4".
void PrintTo(const HarnessSeed& given, std::ostream* out) {
    *out << given.seed << (given.launcher.empty() ? "" : "-") << given.launcher;
}

class BriefHarnessRun : public testing::TestWithParam<HarnessSeed> {};

TEST_P(BriefHarnessRun, BreaksNothing) {
    const HarnessSeed& given = GetParam();
    const Monkey::Report report =
        Monkey(given.seed, {.isHarness = true, .launcher = given.launcher}).run(given.eventCount);
    EXPECT_EQ(report.failure.value_or(""), "");
    EXPECT_THAT(report.reached, Contains(given.place));
}

// Screens that only the harness opens, on the phone and the tablet, offline and with a failing
// backend.
INSTANTIATE_TEST_SUITE_P(Seed, BriefHarnessRun,
                         testing::Values(HarnessSeed{4, "", sceneNames::leaderBoard},
                                         HarnessSeed{5, "", sceneNames::sharePortal},
                                         HarnessSeed{6, "translation-community",
                                                     sceneNames::translationByLanguage, 1500},
                                         HarnessSeed{7, "song-list", sceneNames::newChords}));

TEST(Monkey, NoticesABrokenPromiseAndNamesItsSeedAndStep) {
    // Maps a part of the expected complaint to the act that provokes it.
    const std::map<std::string, std::function<void(Services&)>> sabotages{
        {"App Error",
         [](Services&) { runtime().dispatch([] { throw std::runtime_error("broken"); }); }},
        {"key 1 is left sounding",
         [](Services& services) {
             // A note begins and no matching end follows, so it is still sounding when the monkey
             // checks.
             services.plugins.synthesizer.performed.emit({.channel = 99, .number = 1, .value = 90});
         }},
        {"after the last finger lifted",
         [](Services& services) {
             auto& sheet = stage().add<Rectangle>(Rectangle::covering(screenBounds(), {}));
             // Invisible but still hit-testable, so the sheet receives touches across the screen
             // without changing what is drawn.
             sheet.isVisible = false;
             sheet.isHitTestable = true;
             sheet.touch.connect(sheet, [&services](const TouchEvent& event) {
                 // The note starts with the touch itself, so each new finger leaves another one
                 // sounding.
                 if (event.phase == TouchPhase::Began)
                     services.plugins.synthesizer.performed.emit(
                         {.channel = 98, .number = 2, .value = 90});
                 return false;
             });
         }},
        {"the experience went down",
         [](Services& services) { --services.online.user.userData.exp; }},
        {"indicator is left up",
         [](Services& services) { services.ui.dialog.showActivityIndicator(); }},
        {"cannot be left",
         [](Services& services) {
             services.ui.showPopup.push(stage().add<Group>(), [] { return true; });
         }},
    };
    for (const auto& [complaint, sabotage] : sabotages) {
        Monkey monkey(1);
        // Declared after the monkey, so it is destroyed first and the connection ends while the
        // signal still exists.
        const Scope listening;
        monkey.stepBegins.connect(listening, [&](const std::string& step) {
            // The sabotage is repeated at each step whose text has this phrase. A run without such
            // a step reports no failure, and the expectation below then fails.
            if (step.find("in PlayFun") != std::string::npos)
                sabotage(monkey.player().services());
        });
        EXPECT_THAT(monkey.run(1000).failure.value_or(""),
                    AllOf(HasSubstr("seed 1, step "), HasSubstr(complaint)));
    }
}

} // namespace
} // namespace virelle::test
