/*
 * Measures how long the songbook takes to open for the first time, what a frame of scrolling costs
 * with 85 songs and with 2,000, and how a window paints while the list scrolls. The scrolling
 * cases set the length of the list through the favourites, which they fill before they open the
 * songbook. They then find its table in the display tree and move it by a fixed step each frame.
 */
#include "screens/songbook/Songbook.h"

#include "bench/frame/Benchmark.h"
#include "bench/frame/WindowedApp.h"
#include "core/Core.h"
#include "core/Device.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/graphics/DisplayList.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/views/TableView.h"
#include "music/SongData.h"
#include "support/Player.h"

namespace virelle::bench {

namespace {

constexpr std::size_t fewSongs = 85;
constexpr std::size_t manySongs = 2000;
/// A brisk fling, in dp a frame.
constexpr double scrollStep = 24;

/// Makes the first tab about that long, by way of the favourites.
void listSongs(Services& services, std::size_t count) {
    const auto catalogue = services.core.songData.songs();
    auto& favorites = services.core.settings.favoriteSongs;
    favorites.clear();
    // Goes round the catalogue as often as needed: with 100 songs in it, index 250 takes song 50.
    // The catalogue must not be empty.
    for (std::size_t index = 0; index < count; ++index)
        favorites.push_back(catalogue[index % catalogue.size()]);
}

Songbook& openSongbook(Services& services) {
    auto& songbook = scenes().currentScene()->view().add<Songbook>(services);
    songbook.initData();
    songbook.show();
    return songbook;
}

// Searches depth first and stops at the first table, without looking inside it. The result is null
// if there is none; the callers here rely on there being one.
TableView* firstTableIn(DisplayObject& object) {
    auto* table = dynamic_cast<TableView*>(&object);
    const auto* group = dynamic_cast<Group*>(&object);
    for (std::size_t index = 0; !table && group && index < group->numChildren(); ++index)
        table = firstTableIn(group->child(index));
    return table;
}

/// All that a frame does short of painting.
void runFrame() {
    DisplayList list;
    runtime().frame();
    runtime().record(list);
}

/// The mean, since only every third frame brings a new row. It starts a third of the way down.
double scrollingFrame(test::Player& player, std::size_t songs) {
    // At 24 dp a frame a pass covers 3,600 dp, which at a new row every third frame is about 50
    // rows.
    constexpr int frames = 150;
    listSongs(player.services(), songs);
    Songbook& songbook = openSongbook(player.services());
    // Lets the opening run its course, so that it is not timed with the scrolling.
    player.wait(test::Player::settleTime);

    TableView& table = *firstTableIn(songbook);
    const Samples passes = timeRepeated(9, [&] {
        // Going back to the same row makes the nine passes alike. This jump is part of the timed
        // pass.
        table.scrollToIndex(songs / 3);
        for (int frame = 0; frame < frames; ++frame) {
            runtime().dispatch([&] { table.scrollTo(table.contentPosition() - scrollStep * dp); });
            runFrame();
        }
    });
    songbook.removeSelf();
    // The mean is taken within a pass and the median between passes: a median pass of 75 ms gives
    // 0.5 ms a frame.
    return passes.median() / frames;
}

void measureLogic() {
    test::Player player;
    player.start();
    Handle<Songbook> songbook;
    // This has to come before the scrolling cases, which open songbooks of their own.
    const Milliseconds opening = timeOf([&] {
        songbook = openSongbook(player.services());
        runFrame();
    });
    songbook->removeSelf();
    report({"opening the songbook for the first time", opening.count(), "ms", 50});

    const double few = scrollingFrame(player, fewSongs);
    const double many = scrollingFrame(player, manySongs);
    report({"a frame's logic while scrolling 85 songs", few, "ms"});
    report({"the same with 2,000 songs, in proportion", many / few, "x", 1.2});
}

void measureWindow() {
    WindowedApp app({.scene = "Blank"});
    // The options only name the scene, so its maker is defined before play() runs the app.
    scenes().define("Blank", [] { return std::make_unique<Scene>(); });
    const auto run = app.play(4s, [&] {
        listSongs(app.services(), manySongs);
        TableView& table = *firstTableIn(openSongbook(app.services()));
        // The connection is made in the table's name, as the handler holds a reference to it.
        runtime().enterFrame.connect(table, [&table](const FrameEvent&) {
            table.scrollTo(table.contentPosition() - scrollStep * dp);
        });
    });
    reportFrames("the scrolling songbook", run);
}

const Benchmark logic("songbook", measureLogic);
const Benchmark window("songbook-window", measureWindow);

} // namespace

} // namespace virelle::bench
