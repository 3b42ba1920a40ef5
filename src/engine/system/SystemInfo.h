#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace virelle {

enum class OperatingSystem { Linux, Android, Ios, Windows, MacOs };

/// The screen, held in landscape.
struct ScreenInfo {
    /// In device pixels, which are also the content's units.
    double width = 0;
    double height = 0;
    std::optional<double> dpi;
    std::optional<double> diagonalInches;

    static ScreenInfo phone() { return {1280, 720, 320, 5}; }
    static ScreenInfo tablet() { return {1280, 800, 160, 10}; }
};

/// Facts about the device that the app runs on, fixed for the run.
struct SystemInfo {
    OperatingSystem platform = OperatingSystem::Linux;
    /// Whether this is a simulator, which has neither a synthesizer nor plug-ins.
    bool isSimulator = false;
    ScreenInfo screen = ScreenInfo::phone();

    /// As in "pt_BR".
    std::string locale = "en_US";
    /// The language of the device's own interface, where that is known apart from the locale.
    std::string interfaceLanguage;

    std::string model;
    std::string platformVersion;
    std::optional<int> androidApiLevel;
    /// The store that the build is made for: "google", "amazon", "apple" or "none".
    std::string targetAppStore = "none";
    /// The same from run to run, and different on another device.
    std::string deviceId;

    std::string appVersion = "1.0.0";
    /// Rises with each release.
    int versionCode = 1;

    /// This machine, with a phone's screen.
    static SystemInfo detect();

    /// "Linux", "Android", "iPhone OS", "Win" or "Mac OS X".
    std::string_view platformName() const;
    /// The locale's language without its region, as in "pt".
    std::string localeLanguage() const;
};

} // namespace virelle
