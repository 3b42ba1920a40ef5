/*
 * Reads the shared options from the command line and turns them into AppOptions. declareIn() gives
 * each option a lambda that checks the text and stores the result, and the helpers throw the
 * phrase that CommandLine::parse() puts after "expected". resolve() starts from the machine's
 * standard folders and detected system facts and lets the typed options replace them. The overload
 * for a display first settles size and density in a copy, then takes the same path.
 */
#include "app/UserOptions.h"

#include "app/CommandLine.h"
#include "engine/host/Window.h"
#include "screens/harness/Launchers.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

ScreenInfo deviceNamed(const std::string& name) {
    if (name != "phone" && name != "tablet")
        throw UsageError("phone or tablet");
    return name == "phone" ? ScreenInfo::phone() : ScreenInfo::tablet();
}

Size sizeFrom(const std::string& text) {
    constexpr int shortestSide = 240;
    constexpr int longestSide = 8192;
    const auto cross = text.find('x');
    if (cross == std::string::npos)
        throw UsageError("a width and a height, as in 1920x1080");
    // Each side must lie between 240 and 8192. In "1920x1080x2" the second part is "1080x2", which
    // wholeNumber refuses.
    const auto side = [](const std::string& digits) {
        return static_cast<double>(CommandLine::wholeNumber(digits, shortestSide, longestSide));
    };
    const Size size{side(text.substr(0, cross)), side(text.substr(cross + 1))};
    // A square is accepted: 800x800 passes, 720x1280 does not.
    if (size.width < size.height)
        throw UsageError("a landscape size, with the width first");
    return size;
}

std::string localeFrom(const std::string& text) {
    // Only the part before the first underscore is checked, so "pt_BR" is judged by "pt". Without
    // an underscore the whole text is the language. The rest is kept as typed.
    const auto language = text.substr(0, text.find('_'));
    const auto isSmallLetter = [](char letter) { return letter >= 'a' && letter <= 'z'; };
    if (language.size() < 2 || language.size() > 3 || !std::ranges::all_of(language, isSmallLetter))
        throw UsageError("a locale, as in pt_BR");
    return text;
}

} // namespace

std::string launcherNamed(const std::string& name) {
    if (!findLauncher(name)) {
        // The names are gathered from the launcher table itself, so the message follows any change
        // to it.
        std::string names;
        for (const Launcher& launcher : launchers())
            names += (names.empty() ? "" : ", ") + std::string(launcher.name);
        throw UsageError("one of " + names);
    }
    return name;
}

namespace {

PushPayload payloadFrom(const std::string& text) {
    const auto payload = PushPayload::fromJson(text);
    if (!payload)
        throw UsageError("a JSON object");
    return *payload;
}

} // namespace

// The lambdas write through this, so the object must stay where it is until the line has been
// parsed. When an option is repeated the last value wins, except for --launch, which adds to its
// list.
void UserOptions::declareIn(CommandLine& line) {
    line.add({"--device", "phone|tablet", "the screen: 1280x720 at 320 dpi, or 1280x800 at 160 dpi",
              [this](auto& value) { device = deviceNamed(value); }});
    line.add({"--size", "WxH", "another size of the screen, in pixels",
              [this](auto& value) { size = sizeFrom(value); }});
    line.add({"--dpi", "N", "another density of the screen",
              [this](auto& value) { dpi = CommandLine::wholeNumber(value, 50, 2000); }});
    line.add({"--fullscreen", "", "fill the display", [this](auto&) { isFullscreen = true; }});
    // Relative folders are resolved against the working directory at once, so a later change of
    // directory does not move them.
    line.add({"--documents", "DIR", "where settings, progress and recordings are kept",
              [this](auto& value) { documents = std::filesystem::absolute(value); }});
    line.add({"--storage", "DIR", "where to look for MIDI files and SoundFonts (your music folder)",
              [this](auto& value) { storage = std::filesystem::absolute(value); }});
    line.add({"--deployment", "FILE", "the addresses, ids and keys of the online services",
              [this](auto& value) { deployment = value; }});
    line.add({"--locale", "xx_YY", "the device's locale",
              [this](auto& value) { locale = localeFrom(value); }});
    line.add({"--notification", "JSON", "start as if opened from a notification with this payload",
              [this](auto& value) { notification = payloadFrom(value); }});
    line.add(
        {"--audio-buffer", "FRAMES",
         "the audio buffer, 128 to 16384 frames: more if the sound crackles",
         [this](auto& value) { audioBufferFrames = CommandLine::wholeNumber(value, 128, 16384); }});
    line.add({"--debug", "", "print the debug log", [this](auto&) { debugMode = true; }});
    line.add({"--harness", "", "start the developer harness instead of the app",
              [this](auto&) { isHarness = true; }});
    line.add({"--launch", "NAME", "run that launcher of the harness (again for more)",
              [this](auto& value) {
                  // Naming a launcher implies --harness, since launchers run only there.
                  isHarness = true;
                  launchers.push_back(launcherNamed(value));
              }});
}

AppOptions UserOptions::resolve() const {
    PlatformOptions platform{
        .folders = Folders::standard(), .system = SystemInfo::detect(), .debugMode = debugMode};
    platform.folders.documents = documents.value_or(platform.folders.documents);
    platform.folders.storage = storage.value_or(platform.folders.storage);
    // The standard file is optional, and without it the platform keeps its default deployment. A
    // file that the user named is loaded without the check, so a mistyped path is not silently
    // passed over.
    if (deployment || isFile(standardDeploymentFile()))
        platform.deployment = Deployment::load(deployment.value_or(standardDeploymentFile()));
    if (locale) {
        platform.system.locale = *locale;
        // The detected interface language belongs to the machine's own locale and would otherwise
        // stay beside the typed one.
        platform.system.interfaceLanguage.clear();
    }
    // Size and density are replaced independently: --size 1920x1080 alone keeps the device's dpi.
    // The diagonal comes from the device in every case.
    platform.system.screen = {.width = size ? size->width : device.width,
                              .height = size ? size->height : device.height,
                              .dpi = dpi ? dpi : device.dpi,
                              .diagonalInches = device.diagonalInches};
    return {.platform = std::move(platform),
            .harness =
                isHarness ? std::optional(HarnessOptions{.launchers = launchers}) : std::nullopt,
            .notification = notification};
}

AppOptions UserOptions::resolve(const Display& display) const {
    // A typed size is already in pixels, so neither the display's ratio nor --fullscreen changes
    // it.
    if (size)
        return resolve();
    // A display that is taller than wide is not filled; the content then keeps the device's
    // landscape shape.
    const bool fillsDisplay = isFullscreen && display.size.width >= display.size.height;
    UserOptions fitted = *this;
    // A phone of 1280x720 at a pixel ratio of 1.5 gives 1920x1080, and its 320 dpi becomes 320 *
    // 1080 / 720 = 480. The device's dpi must be set even when --dpi was typed, because the
    // argument of value_or is evaluated either way.
    fitted.size = fillsDisplay ? display.size
                               : Size{std::round(device.width * display.pixelRatio),
                                      std::round(device.height * display.pixelRatio)};
    // The density grows with the pixels, so that the layout stays that of the chosen device.
    fitted.dpi = dpi.value_or(device.dpi.value() * fitted.size->height / device.height);
    return fitted.resolve();
}

} // namespace virelle
