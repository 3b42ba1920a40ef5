#include "bench/frame/FindIn.h"
#include "bench/frame/WindowedApp.h"
#include "core/Core.h"
#include "core/settings/SettingValues.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "music/SongData.h"
#include "screens/Services.h"
#include "screens/fun/result/PopupResultPlayFun.h"
#include "screens/fun/stream/NotesRhythm.h"
#include "screens/play/PlayProtocol.h"
#include "support/Frames.h"
#include "ui/Ui.h"

#include <QTimer>

namespace virelle::bench {

namespace {

/// A returning player's app, which starts in the fun mode with the songbook open.
WindowedApp::Options returningPlayer() {
    return {.settings = [](SettingValues& values) {
        values.showTutorialPlayFun = true;
        values.tutorialOpenSongBook = true;
        values.tutorialSelectSongBook = true;
    }};
}

void measureStartUp() {
    constexpr Milliseconds splash = 1500ms;
    WindowedApp app(returningPlayer());
    const auto run = app.play(5s);
    report({"from launch to the splash", run.untilSplash.count(), "ms"});
    report({"the first scene shows after the splash's 1500 ms by",
            (run.untilFirstScene - splash).count(), "ms", 300});
    report({"frames painted while its songbook is left alone", 1.0 * run.frames.count(), "", 0});
    report({"share of a core meanwhile, beyond the audio thread",
            run.percentOfCore - run.audioPercentOfCore, "%", 2});
}

/// Goes round from the songbook through a whole song, which the assistants play, to its result.
class Recital {
public:
    explicit Recital(Services& services) : m_services(services) {}

    /// One step, and then a second or two in no time.
    void proceed() {
        PopupStack& popups = m_services.ui.showPopup;
        const std::string topPopup = popups.isEmpty() ? "" : popups.classNames().back();
        if (topPopup == "Songbook")
            startNextSong();
        if (topPopup == "PopupResultPlayFun")
            leaveResult();
        else
            popups.handleBackKey();
        test::runFrames(2s);
    }

    /// The resident megabytes before the first song, and after each.
    std::vector<double> memory;

private:
    void startNextSong() {
        const SongRecord& song = m_services.core.songData.songs()[memory.size()];
        memory.push_back(residentMegabytes());
        scenes().currentAs<PlayProtocol>()->selectSong({.song = song});
        PlayStyle& style = findIn<NotesRhythm>(stage())->style;
        style.modeMagic1 = true;
        style.modeMagic2 = true;
    }

    static void leaveResult() {
        auto& result = *findIn<PopupResultPlayFun>(stage());
        result.hide();
        result.selectSongBook.emit();
    }

    Services& m_services;
};

void measureMemory() {
    constexpr std::size_t songs = 50;
    constexpr std::size_t songsToWarmUp = 10;
    WindowedApp::Options options = returningPlayer();
    options.screen = ScreenInfo::phone();
    WindowedApp app(options);
    Recital recital(app.services());
    // One of the app's own timers could not run the app's clock on.
    QTimer pace;
    pace.callOnTimeout([&] {
        recital.proceed();
        if (recital.memory.size() > songs)
            runtime().requestExit();
    });
    app.play(10h, [&] { pace.start(16ms); });

    const double early = recital.memory.at(songsToWarmUp);
    report({"resident at 1280x720, the most during 50 songs", peakResidentMegabytes(), "MB", 300});
    report({"after 10 songs", early, "MB"});
    report({"after 50 songs, in proportion", recital.memory.at(songs) / early, "times", 1.05});
}

const Benchmark startUp("start-up", measureStartUp);
const Benchmark memory("memory", measureMemory);

} // namespace

} // namespace virelle::bench
