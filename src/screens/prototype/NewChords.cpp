/*
 * Runs the fingerboard prototype from the picked song to the return to the list. Creation builds
 * the touch receiver, background, layout, falling notes and menu in one group; entering then sets
 * the zoom, loads the song and starts the notes. A press travels from the receiver through the
 * layout's hit test to the notes. Opening the menu stops the notes, and they start again when the
 * menu closes without a choice or the zoom overlay closes.
 */
#include "screens/prototype/NewChords.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/SceneNames.h"
#include "core/language/StringKey.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/input/Touches.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "screens/instrument/TouchReceiver.h"
#include "screens/notes/panels/PlayNoteZoomSetting.h"
#include "screens/prototype/NewChordsMobile.h"
#include "screens/prototype/NewChordsTablet.h"
#include "screens/prototype/NotesRhythm2.h"
#include "ui/Ui.h"
#include "ui/floating/FloatButtonManagerViolin.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr double tabletInches = 7;
/// Of the screen's height, a millisecond.
constexpr double fallSpeed = 0.3 / 1000;
// Counted in dp, like the icon sizes, and multiplied by dp where it is used.
constexpr double menuInset = 44;
constexpr Milliseconds homeFade = 500ms;
constexpr Milliseconds listFade = 200ms;

Sprite::Options menuIcon(const char* name, double size) {
    return {.name = name, .height = size * dp};
}

} // namespace

NewChords::NewChords(Services& services) : m_services(services) {}

// The order is binding: all the parts go into the group made first, and the note rhythm takes a
// reference to the layout, which must exist by then.
void NewChords::sceneCreated(const SceneEvent&) {
    m_violinGroup = &view().add<Group>();
    createTouchReceiver();
    addBackground();
    createLayout();
    createNoteRhythm();
    createMenu();
}

void NewChords::createTouchReceiver() {
    m_touchReceiver = &m_violinGroup->add<TouchReceiver>(TouchReceiver::Options{});
    m_touchReceiver->initTouch();
    m_touchReceiver->fingerPress.connect(
        *this, [this](const TouchEvent& event, int) { fingerPress(event); });
}

void NewChords::addBackground() {
    const Bounds screen = screenBounds();
    auto& background = m_violinGroup->add<Sprite>(
        {.image = "bkg_newChords.png", .width = screen.width(), .height = screen.height()});
    background.setPosition(screen.center());
}

void NewChords::createLayout() {
    const auto diagonal = device().getScreenSizeInInch();
    // An unknown diagonal counts as a phone. A screen of 6.9 inches gets the phone's layout, one
    // of exactly 7 the tablet's.
    m_isTablet = diagonal && *diagonal >= tabletInches;
    m_name = m_isTablet ? "NewChordTab" : "NewChord";
    if (m_isTablet)
        m_newChords = &m_violinGroup->add<NewChordsTablet>();
    else
        m_newChords = &m_violinGroup->add<NewChordsMobile>();
    // The handler uses m_notesRhythm, which is created after the layout, so the layout must not
    // send this signal before createNoteRhythm has run.
    m_newChords->changeNotesRhythm.connect(
        *this, [this](int fretActive) { m_notesRhythm->changeNotePos(fretActive); });
}

void NewChords::createNoteRhythm() {
    // Speed and range both grow with the screen, so the fall takes equally long on all devices: at
    // a height of 1000 the speed is 0.3 per millisecond, and the full height takes about 3.3
    // seconds.
    const double height = screenBounds().height();
    m_notesRhythm = &m_violinGroup->add<NotesRhythm2>(
        m_services, NotesRhythm2::Options{.speed = fallSpeed * height,
                                          .renderRange = height,
                                          .layout = *m_newChords});
    m_notesRhythm->playComplete.connect(*this, [this] {
        m_notesRhythm->stop();
        // Despite its name, settings() opens the song list, so the end of a song leads to the next
        // choice.
        settings();
    });
}

void NewChords::createMenu() {
    const Ui& ui = m_services.ui;
    const Bounds screen = screenBounds();
    const Color menuBlue = Color::rgb(60, 143, 237);
    m_fbManager = &m_violinGroup->add<FloatButtonManagerViolin>(FloatButtonManagerViolin::Options{
        .x = screen.left + menuInset * dp,
        .y = screen.top + menuInset * dp,
        .focusedColor = Color::grey(0.85),
        .reverse = true,
        .buttons = {{.normalIcon = menuIcon("float_icon_menu.png", 24),
                     .actionIcon = menuIcon("menu_shape_home.png", 26),
                     .backgroundColor = Color::rgb(61, 162, 73),
                     .label = ui.getString(StringKey::MENU_PLAY_MODE),
                     .action = [this] { home(); }},
                    {.normalIcon = menuIcon("menu_shape_setting.png", 24),
                     .backgroundColor = menuBlue,
                     .label = ui.getString(StringKey::MENU_SETTINGS),
                     .action = [this] { settings(); }},
                    {.normalIcon = menuIcon("menu_shape_zoom.png", 24),
                     .backgroundColor = Color::rgb(245, 147, 30),
                     .label = ui.getString(StringKey::MENU_ZOOM),
                     .action = [this] { zoom(); }}}});
    m_fbManager->openMenu.connect(*this, [this] { openMenu(); });
    // Sent apart from the rows' own actions, so the notes do not start again behind a scene that
    // is being left for home or the list.
    m_fbManager->closedWithoutChoice.connect(*this, [this] { closeMenu(); });
}

void NewChords::sceneWillEnter(const SceneEvent& event) {
    const ApplicationSettings& stored = m_services.core.settings;
    // Each layout has its own stored zoom, so a ratio set on one does not affect the other.
    m_newChords->zoom(m_isTablet ? stored.zoomNewChordTab : stored.zoomNewChord);
    // Opened with other parameters or none, the scene loads no song here.
    if (const auto* song = event.paramsAs<PickedSongParams>())
        m_notesRhythm->loadSong(song->fileName);
}

void NewChords::sceneEntered(const SceneEvent&) {
    // Starting waits until the scene has been entered; the song was loaded before that, in
    // sceneWillEnter.
    m_notesRhythm->start();
}

void NewChords::sceneExited(const SceneEvent&) {
    // Happens on every exit, whether towards home or the song list.
    scenes().dropScene(sceneNames::newChords);
}

void NewChords::fingerPress(const TouchEvent& event) {
    // A press outside the cells is passed on too, with an empty cell, and the note rhythm decides
    // what it means.
    m_notesRhythm->fingerPress(event, checkHit(event));
}

std::optional<FretCell> NewChords::checkHit(const TouchEvent& event) const {
    // The position is handed over in content coordinates; the layout converts it to its own, which
    // keeps the test right when the board is zoomed.
    return m_newChords->checkHit(event.position());
}

void NewChords::openMenu() {
    // The menu dims the board: the fingers on it let go of their notes.
    touches().interrupt();
    m_notesRhythm->stop();
}

void NewChords::closeMenu() {
    m_notesRhythm->start();
}

void NewChords::home() {
    m_notesRhythm->stop();
    scenes().openScene(sceneNames::selectMode, {.effect = SceneEffect::Fade, .time = homeFade});
}

void NewChords::settings() {
    scenes().openScene(sceneNames::testScene,
                       {.effect = SceneEffect::Fade,
                        .time = listFade,
                        .params = TestSceneParams{.nextScene = sceneNames::newChords}});
}

void NewChords::zoom() {
    // Closed without a word: only the overlay's closing starts the engine again.
    m_fbManager->closeMenu();
    auto& overlay = view().add<PlayNoteZoomSetting>(m_services);
    // A new ratio goes straight to the layout, so the board behind the overlay changes with it.
    overlay.zoomSetting.connect(*this, [this](double ratio) { m_newChords->zoom(ratio); });
    overlay.closeMenu.connect(*this, [this] { closeMenu(); });
}

} // namespace virelle
