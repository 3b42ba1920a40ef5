/*
 * Shows the built-in songs as a scrolling list and opens a chosen scene with the song that was
 * tapped. The scene's name arrives in the event parameters and is kept in m_nextScene until a row
 * needs it. Creation paints the background, each entry builds the list over it, and the exit stops
 * the list and drops the scene. The rows are built by callbacks that the list holds, each with its
 * own copy of a song.
 */
#include "screens/harness/TestScene.h"

#include "core/Device.h"
#include "core/Utilities.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "ui/button/ActionButton.h"
#include "ui/group/ListItem.h"
#include "ui/layout/Align.h"
#include "ui/list/NewList.h"

namespace virelle {

namespace {

constexpr char songExtension[] = ".rmid";
constexpr Color background = Color::rgb(120, 100, 123);
// The alpha is 0, so these rows paint nothing themselves and let what lies behind them show
// through.
constexpr Color oddRow = Color::rgb(13, 28, 51, 0);
// The 200.0 makes this a floating-point division, about 0.78; 200 / 255 in integers would be 0 and
// hide the row.
constexpr Color evenRow = Color::rgb(15, 48, 84, 200.0 / 255);
constexpr Color pressedRow = Color::rgb(0, 0, 255, 100.0 / 255);
constexpr Color separator = Color::rgb(100, 100, 100, 100.0 / 255);
/// In pixels.
constexpr double separatorHeight = 2;

// In design units.
constexpr double rowHeight = 80;
constexpr double nameSize = 24;
constexpr double nameInset = 30;

/// Android lists no resource folder, so there the list is written down.
const std::vector<std::string> androidSongs = {
    "amazing_grace.rmid", "au_clair_de_la_lune.rmid", "brahms_lullaby.rmid", "can_can.rmid",
    "fur_elise.rmid",     "jingle_bells.rmid",        "minuet_in_g.rmid",    "ode_to_joy.rmid",
    "silent_night.rmid",  "twinkle_twinkle.rmid",
};

} // namespace

TestScene::TestScene(Services& services) : m_services(services) {}

// Each entry keeps both forms of the name: the short one for display and the full file name for
// opening.
std::vector<TestScene::SongEntry> TestScene::getSongList() const {
    const bool isAndroid = m_services.platform.system.platform == OperatingSystem::Android;
    const std::vector<std::string> files =
        isAndroid ? androidSongs
                  : getListFile(m_services.platform.folders.resources / "songs", "\\.rmid");
    std::vector<SongEntry> songs;
    for (const std::string& file : files) {
        std::string name = file;
        // For "can_can.rmid" the extension is found at 7 and five characters go, which leaves
        // "can_can". The string_view counts without the closing null that the array carries. A
        // name without the extension stays whole.
        if (const auto at = name.find(songExtension); at != std::string::npos)
            name.erase(at, std::string_view(songExtension).size());
        songs.push_back({.name = name, .file = file});
    }
    return songs;
}

void TestScene::onItemSelect(const SongEntry& song) const {
    m_services.platform.log.debug("onItemSelect " + song.name + " " + song.file);
}

void TestScene::sceneCreated(const SceneEvent& event) {
    if (const auto* params = event.paramsAs<TestSceneParams>())
        m_nextScene = params->nextScene;
    m_services.platform.log.debug("scene.nextScene=" + m_nextScene);
    const Bounds screen = screenBounds();
    view().add<Rectangle>(Rectangle::covering(screen, background));
}

void TestScene::sceneWillEnter(const SceneEvent& event) {
    // Read here as well as at creation, so an entry with new parameters changes the target.
    // Without parameters the earlier name stays.
    if (const auto* params = event.paramsAs<TestSceneParams>())
        m_nextScene = params->nextScene;
    createListView(getSongList());
}

void TestScene::sceneExited(const SceneEvent&) {
    // The handle is empty until a list has been built, so it is tested before use.
    if (m_listview)
        m_listview->stop();
    scenes().dropScene(name());
}

void TestScene::createListView(const std::vector<SongEntry>& songs) {
    const Bounds screen = screenBounds();
    auto& list = view().add<NewList>(
        NewList::Options{.top = screen.top, .bottom = screen.bottom, .disableShift = true});
    // Each callback copies its song and position, because the vector is a temporary of
    // sceneWillEnter and is gone once that call ends.
    for (std::size_t position = 0; position < songs.size(); ++position) {
        list.addItem(std::make_shared<ListDataItem>(
            ListDataItem{.onRender = [this, song = songs[position], position] {
                return makeRow(song, position);
            }}));
    }
    list.initRender();
    // The list is centred on the screen, so x = 0 within a row is the middle and the left edge is
    // at -width / 2.
    list.x = screen.center().x;
    m_listview = list;
}

std::unique_ptr<DisplayObject> TestScene::makeRow(const SongEntry& song,
                                                  std::size_t position) const {
    const double width = screenBounds().width();
    const double height = rowHeight * device().deviceScale;
    auto row = std::make_unique<ListItem>();
    // Positions count from 0 but rows from 1, so position 0 is the first row and takes the odd
    // colour.
    const bool isOdd = position % 2 == 0;
    // The button spans the whole row and is added first, so the name and the separator lie over
    // its fill.
    auto& button = row->add<ActionButton>(ActionButton::Options{
        .normal =
            Rectangle::Options{.width = width, .height = height, .color = isOdd ? oddRow : evenRow},
        .active = Rectangle::Options{.width = width, .height = height, .color = pressedRow}});
    button.performAction.connect(*row, [this, song](Point) { openSong(song); });
    // Anchored at its left end. With a width of 1000 and a device scale of 2, the text starts at
    // -500 + 60 = -440.
    row->add<Text>({.text = song.name,
                    .font = Font::SystemBold,
                    .fontSize = nameSize * device().deviceScale,
                    .color = Color::white(),
                    .x = -width / 2 + nameInset * device().deviceScale,
                    .anchorX = 0});
    // The line is placed by its centre, so half its height is taken off to keep it inside the row:
    // a height of 160 gives y = 79, covering 78 to 80.
    row->add<Rectangle>({.y = height / 2 - separatorHeight / 2,
                         .width = width,
                         .height = separatorHeight,
                         .color = separator});
    return row;
}

void TestScene::openSong(const SongEntry& song) const {
    m_services.platform.log.debug(m_nextScene + " " + song.name + " " + song.file);
    scenes().openScene(m_nextScene,
                       {.effect = SceneEffect::Fade,
                        .time = 500ms,
                        .params = PickedSongParams{.name = song.name, .fileName = song.file}});
}

} // namespace virelle
