/*
 * Checks that queued toasts appear singly and in order, and that a toast's plate fits its text.
 * The queue is watched by sampling the stage every 100 ms, while the plate is measured on views
 * that are added directly, without the queue.
 */
#include "ui/dialog/Toast.h"

#include "engine/display/Text.h"
#include "ui/WidgetFixture.h"
#include "ui/dialog/ToastView.h"
#include "ui/frame/SlicedImage.h"

namespace virelle::test {
namespace {

class ToastTest : public WidgetFixture {
protected:
    /// The messages on screen.
    static std::vector<std::string> shown() {
        std::vector<std::string> messages;
        for (std::size_t index = 0; index < stage().numChildren(); ++index) {
            // Other children of the stage are skipped, as are views that are hidden or fully
            // transparent. Child 0 of a view is the plate and child 1 the text.
            if (const auto* view = dynamic_cast<ToastView*>(&stage().child(index));
                view && view->isVisible && view->alpha > 0)
                messages.push_back(dynamic_cast<const Text&>(view->child(1)).text());
        }
        return messages;
    }

    Toast toast;
};

TEST_F(ToastTest, ToastsComeOneAfterAnotherForThreeAndAHalfSecondsEach) {
    toast.show("one");
    toast.show("two");
    toast.show("three");
    std::vector<std::string> seen;
    // Sampling comes before the frames, so the first sample is at time zero. Of the 110 samples, 3
    // * 35 show a message and the last five are "-".
    for (Milliseconds time = 0ms; time < 11s; time += 100ms) {
        const auto now = shown();
        ASSERT_LE(now.size(), 1U);
        seen.push_back(now.empty() ? "-" : now[0]);
        runFrames(100ms);
    }
    const auto count = [&](const std::string& message) {
        return std::ranges::count(seen, message);
    };
    EXPECT_EQ(count("one"), 35);
    EXPECT_EQ(count("two"), 35);
    EXPECT_EQ(count("three"), 35);
    EXPECT_EQ(seen[0], "one");
    EXPECT_EQ(seen[35], "two");
    EXPECT_EQ(seen[70], "three");
}

TEST_F(ToastTest, ThePlateReachesFortyUnitsBeyondTheTextAndALongMessageWraps) {
    // Forty units on both sides make 80, scaled to the device.
    const double margin = 80 * device().deviceScale;
    std::string longMessage;
    for (int word = 0; word < 40; ++word)
        longMessage += "message ";
    for (const std::string& message : {std::string("Hi"), longMessage}) {
        auto& view = stage().add<ToastView>({.message = message});
        const Bounds text = view.child(1).contentBounds();
        const Bounds plate = view.child(0).contentBounds();
        EXPECT_NEAR(plate.width(), text.width() + margin, 0.5) << message;
        EXPECT_NEAR(plate.height(), text.height() + margin, 0.5) << message;
        // The screen is 1280 wide, so a text may take up 1024 before it wraps.
        EXPECT_LE(text.width(), 0.8 * 1280 + 0.5);
    }
}

} // namespace
} // namespace virelle::test
