#pragma once

#include "core/language/StringKey.h"
#include "screens/SceneParams.h"
#include "support/LoopbackServer.h"
#include "support/Player.h"

namespace virelle::test {

/// A player with a camera, on one screen and in one language. The app's backend is `server`.
class Visitor : public Player {
public:
    struct Setting {
        ScreenInfo screen;
        std::string language;
        /// Where the pictures go.
        Path folder;
    };

    explicit Visitor(Setting setting);
    ~Visitor();

    void arriveForTheFirstTime();
    /// Starts in that scene, with the tutorials done unless `change` undoes them.
    void arriveIn(const std::string& scene, std::any params = {},
                  std::function<void(SettingValues&)> change = {});
    /// Starts in the developer harness, which runs that launcher on a copy of the language files.
    void arriveInHarness(const std::string& launcher, const Path& languageFolder);
    /// Saves the screen as "<name>.png".
    void photograph(const std::string& name) const;
    /// Saves a picture that the app has made, likewise.
    void keep(const Path& picture, const std::string& name) const;

    /// Taps that text, whether or not it is shown in capitals.
    void tapText(StringKey key, Milliseconds settle = 1s);
    void chooseFromMenu(const std::string& icon);
    void closePopups();

    bool isTablet() const;
    std::string notesScene() const;
    static PlayParams playing(const std::string& songId);

    LoopbackServer server;

private:
    void configure(AppOptions& options) const;

    Setting m_setting;
};

} // namespace virelle::test
