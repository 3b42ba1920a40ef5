#include "support/TestUi.h"

#include "engine/graphics/DisplayList.h"

namespace virelle::test {

namespace {

std::vector<DrawStep> drawnSteps() {
    DisplayList list;
    runtime().record(list);
    return list.steps;
}

} // namespace

TestUi::TestUi(const TestPlatform::Adjust& adjust)
    : TestCore(adjust),
      engine({.contentSize = {platform.system.screen.width, platform.system.screen.height},
              .resources = platform.folders.resources}) {}

TestUi::~TestUi() {
    engine.clear();
}

void TestUi::loadAtlases() {
    for (const char* name : TextureManager::appAtlases)
        ui.textureManager.loadAtlas(name);
}

Bounds TestUi::boundsOfText(const std::string& text) {
    std::optional<Bounds> found;
    for (const auto& step : drawnSteps()) {
        const auto* drawn = std::get_if<draw::Text>(&step.what);
        if (!drawn || drawn->layout->text() != text)
            continue;
        const auto [left, top] = drawn->topLeft;
        const Size size = drawn->layout->size();
        found = step.state.transform.map(Bounds{left, top, left + size.width, top + size.height});
    }
    if (!found)
        throw std::runtime_error("no text on screen reads \"" + text + "\"");
    return *found;
}

std::vector<std::string> TestUi::drawnTexts() {
    std::vector<std::string> texts;
    for (const auto& step : drawnSteps()) {
        if (const auto* text = std::get_if<draw::Text>(&step.what))
            texts.push_back(text->layout->text());
    }
    return texts;
}

std::vector<std::string> TestUi::drawnImages() {
    std::vector<std::string> names;
    for (const auto& step : drawnSteps()) {
        if (const auto* image = std::get_if<draw::Image>(&step.what))
            names.push_back(image->picture.name);
    }
    return names;
}

} // namespace virelle::test
