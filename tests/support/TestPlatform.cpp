#include "support/TestPlatform.h"

namespace virelle::test {

namespace {

PlatformOptions optionsFor(TestWorld& world, const TestPlatform::Adjust& adjust) {
    PlatformOptions options;
    options.folders = {.resources = Folders::standard().resources,
                       .documents = world.root / "documents",
                       .temporary = world.root / "temporary",
                       .storage = world.root / "storage"};
    options.system.deviceId = "test device";
    options.now = [&world] { return world.now; };
    options.seed = 1;
    options.audio = world.speaker;
    options.clipboard = std::make_shared<MemoryClipboard>();
    options.openUrl = [&world](const std::string& url, const UrlOpener::Opened& opened) {
        world.openedUrls.push_back(url);
        opened(true);
    };
    if (adjust)
        adjust(options);
    return options;
}

} // namespace

TestPlatform::TestPlatform(const Adjust& adjust) : Platform(optionsFor(*this, adjust)) {}

void TestPlatform::finishRequests() {
    // Whatever has not answered within its two real seconds is stalled, and runs into its time-out.
    while (!network.isIdle())
        network.pump(1s);
}

} // namespace virelle::test
