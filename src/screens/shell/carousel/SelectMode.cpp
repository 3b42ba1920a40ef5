/*
 * Lets the player pick a play mode from a carousel of three cards and opens that mode's scene.
 * Taps, `gotoMode` and the first start all meet in `openMode`, which saves the choice, centres the
 * card, zooms it and only then changes scene. The slide's `isLocked` flag doubles as the sign that
 * the scene is being left: the first way out sets it, later ones give up, and the next entry
 * clears it. Music runs from the scene's entry to the start of its exit.
 */
#include "screens/shell/carousel/SelectMode.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/SceneManager.h"
#include "core/SceneNames.h"
#include "core/language/Localizer.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/graphics/PictureLibrary.h"
#include "engine/net/Url.h"
#include "engine/scene/SceneAdapter.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/shell/PopupLanguage.h"
#include "screens/shell/UiLanguages.h"
#include "screens/shell/carousel/SelectModeSlide.h"
#include "screens/shell/notices/MoreApps.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

// An index into `modes()`: the mode a first start opens, and the fallback when the saved one is
// out of range.
constexpr std::size_t funMode = 1;
/// So that the cards do not bob in step.
constexpr std::array<Milliseconds, 3> bobbingDelays{2000ms, 0ms, 1000ms};
// The saved card is centred by a timer shortly after `sceneWillEnter`, not within it.
constexpr Milliseconds centringDelay = 20ms;

// In design units.
constexpr double cornerMargin = 20;
constexpr double flagMargin = 25;
/// With their titles below them, the cards look centred a little above the middle.
constexpr double cardsLift = 20;

// A mode's position here is what `modeSelected` stores, so a new order would change the meaning of
// saved settings. It also pairs each card with its entry in `bobbingDelays`.
std::array<ModeDescriptor, 3> modes() {
    return {{{"mode_chords.png", "play_with_chords_title.png", sceneNames::playWithChords},
             {"mode_fun.png", "have_fun_with_violin_title.png", sceneNames::playFun},
             {"mode_note.png", "play_with_notes_title.png", SceneManager::getPlaynoteSceneName(),
              218}}};
}

void addShadingBands(Group& view) {
    const Bounds screen = screenBounds();
    // Each band is anchored to its own edge and covers a quarter of the width, fading towards the
    // middle, so the central half stays clear.
    for (const bool isLeft : {true, false}) {
        const auto inwards = isLeft ? Gradient::Direction::Right : Gradient::Direction::Left;
        view.add<Rectangle>({.x = isLeft ? screen.left : screen.right,
                             .y = screen.center().y,
                             .width = screen.width() / 4,
                             .height = screen.height(),
                             .anchorX = isLeft ? 0.0 : 1.0,
                             .gradient = Gradient{Color::black(0.5), Color::black(0), inwards}});
    }
}

} // namespace

SelectMode::SelectMode(Services& services)
    : m_services(services), m_modes(modes()), m_music(services) {}

// The key counts as handled even when the scene is already being left, so a second press does
// nothing more.
bool SelectMode::onKeyEvent() {
    if (beginLeaving())
        m_services.core.sceneManager.enterLastMode();
    return true;
}

void SelectMode::gotoMode(std::size_t mode) {
    openMode(mode, ModeCard::Zoom::IconAndButton);
}

// Returns true when this was the first start and the fun mode was asked for. The scene must have
// been created, because `gotoMode` works on the slide.
bool SelectMode::checkRunAppInTheFirstTime() {
    // The flag is true once a first start has been handled. The exchange reads the old value and
    // marks it in one step.
    if (std::exchange(m_services.core.settings.runAppFirstTime, true))
        return false;
    m_services.core.settings.saveSettings();
    gotoMode(funMode);
    return true;
}

void SelectMode::sceneCreated(const SceneEvent&) {
    const Bounds screen = screenBounds();
    view().add<Sprite>({.image = "christmas_bkg.jpg",
                        .width = screen.width(),
                        .height = screen.height(),
                        .x = screen.center().x,
                        .y = screen.center().y});
    // Added before the shading bands, so that they darken the cards at the sides; the logo comes
    // later and stays clear of them.
    addCarousel();
    addShadingBands(view());
    m_logo = view().add<Sprite>("logo.png");
    alignWithOrigin(*m_logo,
                    {.left = cornerMargin * deviceScale, .top = cornerMargin * deviceScale});
    addGift();
    showLanguageFlag();
}

void SelectMode::sceneWillEnter(const SceneEvent&) {
    // A scene that is kept and entered again would otherwise still be locked from the last time it
    // was left.
    m_slide->isLocked = false;
    if (doNotRemoveScene)
        return;
    timers().after(centringDelay, *this, [this] {
        const auto mode = static_cast<std::size_t>(m_services.core.settings.modeSelected);
        // The cast turns a negative setting into a huge number, so one test catches both ends: -1
        // and 3 both fall back to 1.
        m_slide->setCurrentItemByIndex(mode < m_modes.size() ? mode : funMode);
    });
}

void SelectMode::sceneEntered(const SceneEvent&) {
    m_music.playNextList();
}

void SelectMode::sceneWillExit(const SceneEvent&) {
    m_music.stop();
}

void SelectMode::sceneExited(const SceneEvent&) {
    dropUnlessKept();
}

void SelectMode::addCarousel() {
    m_slide = view().add<SelectModeSlide>(SelectModeSlide::Options{});
    m_slide->y = screenBounds().center().y - cardsLift * deviceScale;
    m_slide->cardTapped.connect(*this,
                                [this](std::size_t mode) { openMode(mode, ModeCard::Zoom::Icon); });
    // Without a video link the cards get no how-to-play button.
    const bool hasVideo = !m_services.platform.deployment.links.howToPlay.empty();
    for (std::size_t index = 0; index < m_modes.size(); ++index) {
        ModeCard& card = m_slide->addItem(m_modes[index], hasVideo);
        card.howToPlay.connect(*this, [this, index] { openHowToPlay(m_modes[index]); });
        card.runSlideAnimation(bobbingDelays[index]);
    }
}

void SelectMode::addGift() {
    auto& gift = view().add<ActionZoomButton>({.sprite = "christmas_gift.png", .scale = 0.8});
    alignWithOrigin(gift,
                    {.right = cornerMargin * deviceScale, .bottom = cornerMargin * deviceScale});
    gift.performAction.connect(*this, [this] { moreApp(); });
}

void SelectMode::showLanguageFlag() {
    // The button is rebuilt whole on a change of language, so the old one has to go first.
    if (m_languageFlag)
        m_languageFlag->removeSelf();
    auto& face = view().add<Group>();
    face.add<Sprite>({.image = "flag_border.png", .anchorY = 0.47});
    // A language without a known flag shows the bare border.
    if (const auto flag = uiLanguages::getFlag(m_services.core.localizer.getLanguage()))
        face.add<Sprite>(pictures().loadResource(*flag));

    const Bounds logo = m_logo->boundsInParent();
    m_languageFlag = view().add<ActionZoomButton>({.normal = face});
    m_languageFlag->scaleToHeight(logo.height());
    alignInParent(*m_languageFlag,
                  {.right = screenBounds().right - flagMargin * deviceScale, .top = logo.top});
    m_languageFlag->performAction.connect(*this, [this] { changeLanguage(); });
    // The new flag button was added on top, so a language popup that already exists is brought in
    // front of it again.
    if (m_popupLanguage)
        m_popupLanguage->toFront();
}

// Locks the slide and tells whether this call was the one that did it. After a double tap the
// first call gets true and the second false, so only one change of scene begins.
bool SelectMode::beginLeaving() {
    return !std::exchange(m_slide->isLocked, true);
}

void SelectMode::openMode(std::size_t mode, ModeCard::Zoom zoom) {
    if (!beginLeaving())
        return;
    // All cards stop, so that the bobbing does not run on through the centring and the zoom.
    for (std::size_t index = 0; index < m_modes.size(); ++index)
        m_slide->item(index).stopSlideAnimation();
    m_services.core.settings.modeSelected = static_cast<int>(mode);
    m_services.core.settings.saveSettings();

    // `target` refers into `m_modes` and is not a copy, so the modes must stay in place until the
    // animations have ended.
    const auto openScene = [this, &target = m_modes.at(mode).targetScene] {
        m_services.plugins.crashReporter.logEvent("Select Mode", {{"Target Scene", target}});
        // Cleared before the change of scene, because `sceneExited` decides after it whether this
        // scene is dropped.
        doNotRemoveScene = false;
        scenes().openScene(target, {.effect = SceneEffect::SlideUp, .time = 200ms});
    };
    // Two animations run in turn: the slide centres the card, then the card's zoom ends by opening
    // the scene.
    m_slide->setItemIndexToCenter(
        mode, [this, mode, zoom, openScene] { m_slide->item(mode).zoomOut(zoom, openScene); });
}

void SelectMode::openHowToPlay(const ModeDescriptor& mode) const {
    const Platform& platform = m_services.platform;
    std::string video = platform.deployment.links.howToPlay;
    // Zero means from the beginning and adds nothing; 218 adds the query t=218.
    if (mode.videoSeconds > 0)
        video = withQuery(video, {{"t", std::to_string(mode.videoSeconds)}});
    platform.urlOpener.open(video);
}

void SelectMode::moreApp() {
    if (!m_moreAppBox)
        m_moreAppBox = view().add<MoreApps>(m_services);
    m_moreAppBox->show();
}

void SelectMode::changeLanguage() {
    // Made on first use and connected once; later calls only show it again.
    if (!m_popupLanguage) {
        m_popupLanguage = view().add<PopupLanguage>(m_services);
        m_popupLanguage->onSelectLanguage.connect(*this, [this] {
            showLanguageFlag();
            // The box of apps outlives its showing, so one built earlier must be told of the new
            // language.
            if (m_moreAppBox)
                m_moreAppBox->updateLanguage();
        });
    }
    m_popupLanguage->show();
}

} // namespace virelle
