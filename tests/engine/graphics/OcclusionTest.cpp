/*
 * Puts a small shape under various top steps and checks that dropCoveredSteps removes it only for
 * an opaque, unclipped shape that covers the whole screen.
 */
#include "engine/graphics/Occlusion.h"

#include "engine/graphics/DisplayList.h"

#include <gtest/gtest.h>

namespace virelle::test {

TEST(OcclusionTest, OnlyWhatHidesTheWholeScreenDropsTheStepsUnderIt) {
    constexpr Size screen{100, 50};
    constexpr Bounds whole{0, 0, 100, 50};
    const draw::Shape page{.bounds = whole};
    struct Case {
        const char* name;
        std::vector<DrawStep> above;
        bool hides;
    };
    // After the first, each case spoils one condition, such as a shift by 1 that leaves a strip
    // free at the top.
    const Case cases[] = {
        {"an opaque page", {{.what = page}}, true},
        {"fading", {{{.alpha = 0.9}, page}}, false},
        {"sliding in", {{{.transform = {.ty = 1}}, page}}, false},
        {"added as light", {{{.blendMode = BlendMode::Add}, page}}, false},
        {"dimming", {{.what = draw::Shape{.bounds = whole, .fill = Color::black(0.7)}}}, false},
        {"rounded", {{.what = draw::Shape{.bounds = whole, .cornerRadius = 4}}}, false},
        {"clipped", {{.what = draw::BeginClip{}}, {.what = page}, {.what = draw::End{}}}, false},
    };
    for (const Case& each : cases) {
        DisplayList list{{{.what = draw::Shape{.bounds = {0, 0, 5, 5}}}}};
        list.steps.insert(list.steps.end(), each.above.begin(), each.above.end());
        dropCoveredSteps(list, screen);
        // If the small shape was dropped, exactly the steps above it remain; otherwise it still
        // leads the list and the two differ.
        EXPECT_EQ(list.steps == each.above, each.hides) << each.name;
    }
}

} // namespace virelle::test
