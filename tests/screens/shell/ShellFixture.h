#pragma once

#include "core/Core.h"
#include "core/SceneNames.h"
#include "core/settings/ApplicationSettings.h"
#include "screens/Services.h"
#include "support/ScreenTest.h"

namespace virelle::test {

/// Steps that the tests of navigation, settings and popups share.
class ShellTest : public ScreenTest {
protected:
    static void skipTutorials(SettingValues& values) {
        values.showTutorialPlayFun = true;
        values.showTutorialPlayNote = true;
        values.runAppFirstTime = true;
    }

    void startIn(const std::string& scene, std::function<void(AppOptions&)> options = {}) {
        start({.scene = scene, .settings = skipTutorials, .options = std::move(options)});
    }

    ApplicationSettings& settings() const { return services().core.settings; }

    /// Closes what a scene opens by itself, such as the songbook.
    void closePopups() {
        wait(settleTime);
        while (!topPopup().empty())
            back();
    }

    void chooseFromMenu(const std::string& label) {
        tap("ic_setting.png");
        tap(label, 2 * settleTime);
    }

    void openSettings() {
        closePopups();
        chooseFromMenu("Settings");
    }

    void openCarousel() { chooseFromMenu("ic_home.png"); }

    /// Those since the log was last read.
    std::vector<std::string> openedUrls() {
        std::vector<std::string> urls;
        for (const LogEvent& event : log("openUrl"))
            urls.push_back(event.url);
        return urls;
    }

    /// One attribute of each analytics event of that name since the log was last read.
    std::vector<std::string> reported(const std::string& name, const std::string& attribute) {
        std::vector<std::string> values;
        for (const LogEvent& event : log("analytics")) {
            if (event.name == name)
                values.push_back(std::get<std::string>(event.attributes.at(attribute)));
        }
        return values;
    }
};

} // namespace virelle::test
