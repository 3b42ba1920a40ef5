/*
 * Photographs each launcher of the harness two seconds after its start, and names the picture
 * after the launcher. The version check is answered by the visitor's server.
 */
#include "gallery/Tours.h"
#include "gallery/Visitor.h"
#include "screens/harness/Launchers.h"
#include "support/SourceTree.h"
#include "support/TemporaryFolder.h"

namespace virelle::test {

namespace {

/// Each launcher once, from a fresh start of the harness.
void everyLauncher(Visitor& visitor) {
    // The harness gets a copy of the language files, so the source tree is not its working folder.
    // The copy must last until quit.
    TemporaryFolder folder;
    std::filesystem::copy(sourceTree() / "assets" / "lang", folder / "lang");
    visitor.server.on(
        "/parse/functions/checkNewVersions",
        {.body = R"({"result": [{"versionCode": "1.2", "changeLogs": "Ten new songs"}]})"});
    for (const Launcher& launcher : launchers()) {
        visitor.arriveInHarness(std::string(launcher.name), folder / "lang");
        visitor.wait(2s);
        visitor.photograph("harness-" + std::string(launcher.name));
    }
    visitor.quit();
}

} // namespace

std::vector<Tour> harnessTours() {
    return {{"harness", everyLauncher}};
}

} // namespace virelle::test
