#pragma once

#include "core/Core.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/io/Files.h"
#include "screens/songbook/Songbook.h"
#include "support/MidiSketch.h"
#include "support/ScreenTest.h"
#include "support/Sounds.h"

namespace virelle::test {

using testing::ElementsAre;
using testing::IsEmpty;

/// A songbook over an empty scene, with a record of what it tells its host.
class SongbookFixture : public ScreenTest {
protected:
    using Names = std::vector<std::string>;

    // The first two songs of the first tab, for a new player.
    static constexpr char twinkle[] = "Twinkle, Twinkle, Little Star";
    static constexpr char twinkleId[] = "twinkle_twinkle.rmid";
    static constexpr char ode[] = "Ode to Joy";
    static constexpr char odeId[] = "ode_to_joy.rmid";

    void openSongbook() {
        songbook = view().add<Songbook>(services());
        songbook->initData();
        auto& events = songbook->events;
        events.selectSong.connect(*songbook, [this](const SongSelection& selection) {
            heard.push_back("selectSong " + selection.song.file);
        });
        events.closeSongBook.connect(*songbook, [this] { heard.push_back("closeSongBook"); });
        events.record.connect(*songbook, [this] { heard.push_back("record"); });
        events.shareSong.connect(*songbook, [this] { heard.push_back("shareSong"); });
        showAgain();
    }

    void showAgain() {
        songbook->show();
        wait(settleTime);
    }

    /// The names of the files started since the last call, and "stop" for each that was stopped.
    Names previews() { return soundsIn(log()); }

    /// What has that label on the card with that title, the highest one if there are several.
    std::optional<Point> findInRow(const std::string& title, const std::string& label) const {
        const Screen screen = look();
        const Bounds line = screen.all(title).at(0).box;
        for (const SeenObject& object : screen.all(label)) {
            if (std::abs(object.box.center().y - line.bottom) < 1.5 * line.height())
                return object.box.center();
        }
        return std::nullopt;
    }

    void tapInRow(const std::string& title, const std::string& label,
                  Milliseconds settle = settleTime) {
        tap(findInRow(title, label).value(), settle);
    }

    static void writeMidi(const Path& file) {
        createFolder(file.parent_path());
        ASSERT_FALSE(writeFileAtomically(file, midiOf({{.notes = {{.duration = 48'000}}}})));
    }

    ApplicationSettings& settings() const { return services().core.settings; }

    Handle<Songbook> songbook;
    Names heard;
};

/// For what phone and tablet do alike.
class OnEachDevice : public SongbookFixture, public testing::WithParamInterface<bool> {
protected:
    static bool isTablet() { return GetParam(); }

    void startOnDevice() {
        start({.screen = isTablet() ? ScreenInfo::tablet() : ScreenInfo::phone()});
    }
};

inline std::string deviceName(const testing::TestParamInfo<bool>& isTablet) {
    return isTablet.param ? "Tablet" : "Phone";
}

} // namespace virelle::test
