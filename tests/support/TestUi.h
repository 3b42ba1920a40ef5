#pragma once

#include "engine/Runtime.h"
#include "engine/display/Group.h"
#include "support/TestCore.h"
#include "ui/Ui.h"

namespace virelle::test {

/// An empty stage and a Ui on a TestCore. Test fixtures hold one or derive from it.
struct TestUi : TestCore {
    explicit TestUi(const TestPlatform::Adjust& adjust = {});
    ~TestUi();

    void loadAtlases();
    /// The topmost text that reads so and is shown. Throws when there is none.
    static Bounds boundsOfText(const std::string& text);
    /// The texts that are drawn, bottom first.
    static std::vector<std::string> drawnTexts();
    /// The names of the pictures that are drawn, bottom first.
    static std::vector<std::string> drawnImages();

    Runtime engine;
    Ui ui{core};
};

} // namespace virelle::test
