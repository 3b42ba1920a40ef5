#pragma once

#include "core/Device.h"
#include "support/Frames.h"
#include "support/Gestures.h"
#include "support/TestUi.h"
#include "ui/widget/Widget.h"

#include <gmock/gmock.h>

namespace virelle::test {

using testing::ElementsAre;
using testing::IsEmpty;

/// A phone's stage with a floor that counts the presses that nothing above it took.
class WidgetFixture : public testing::Test, public TestUi, public Owner {
protected:
    static constexpr Point middle{640, 360};

    explicit WidgetFixture(const TestPlatform::Adjust& adjust = {}) : TestUi(adjust) {
        auto& floor = stage().add<Rectangle>({.width = 5000, .height = 5000});
        floor.touch.connect(*this, [this](const TouchEvent& event) {
            pressesOnFloor += event.phase == TouchPhase::Began;
            return false;
        });
    }

    static Rectangle::Options box(double width = 100, double height = 100) {
        return {.width = width, .height = height};
    }
    static void finger(TouchPhase phase, Point place) { runtime().feedTouch(phase, 1, place); }

    /// Notes the name in `events` at each emission.
    template <typename... Args>
    void note(Signal<Args...>& signal, const std::string& name) {
        signal.connect(*this, [this, name](Args...) { events.push_back(name); });
    }
    Action noting(const std::string& name) {
        return [this, name] { events.push_back(name); };
    }

    std::vector<std::string> events;
    int pressesOnFloor = 0;
};

} // namespace virelle::test
