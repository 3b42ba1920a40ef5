#include "monkey/Monkey.h"

#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "monkey/FlakyBackend.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/SceneParams.h"
#include "screens/harness/Harness.h"
#include "screens/harness/Launchers.h"
#include "support/MidiSketch.h"
#include "ui/Ui.h"
#include "ui/button/Button.h"

#include <algorithm>
#include <array>

namespace virelle::test {

namespace {

constexpr EpochMilliseconds day = 86'400'000;
constexpr char quitDialog[] = "QuitDialog";
/// It has two violin tracks, so the player has to choose.
constexpr char duetFile[] = "duet.mid";

/// With these, the rows and buttons that lead out of the app have somewhere to go.
void addPublisher(Deployment& deployment) {
    const std::string page = "https://example.org/";
    deployment.publisher = {.name = "Example", .webSite = page, .supportEmail = "help@example.org"};
    deployment.links = {.storePage = page,
                        .publisherStorePage = page,
                        .howToPlay = page,
                        .socialPage = page,
                        .testers = page,
                        .termsOfService = page};
    deployment.otherApps = {{.name = "One", .storePage = page}, {.name = "Two"}};
}

/// The part of the object that is on screen.
Bounds shownPartOf(const DisplayObject& object) {
    const Size screen = runtime().contentSize();
    return object.contentBounds().intersected({.right = screen.width, .bottom = screen.height});
}

/// Appends the buttons of the tree that show, bottom first.
void collectButtons(const DisplayObject& object, std::vector<const Button*>& buttons) {
    if (!object.isVisible || object.alpha <= 0)
        return;
    if (const auto* button = dynamic_cast<const Button*>(&object)) {
        if (!shownPartOf(*button).isEmpty())
            buttons.push_back(button);
        return;
    }
    if (const auto* group = dynamic_cast<const Group*>(&object)) {
        for (std::size_t index = 0; index < group->numChildren(); ++index)
            collectButtons(group->child(index), buttons);
    }
}

/// The buttons of the overlay, else of the scene, topmost first. A popup leaves by the back key
/// or a tap beside it; pressing its buttons in turn would start what they offer, as a sign-in,
/// again and again.
std::vector<const Button*> buttonsInFront(const Player& player) {
    if (player.services().ui.showPopup.top())
        return {};
    const DisplayObject* front = nullptr;
    if (scenes().overlay())
        front = &scenes().overlay()->view();
    if (!front && scenes().currentScene())
        front = &scenes().currentScene()->view();
    std::vector<const Button*> buttons;
    if (front)
        collectButtons(*front, buttons);
    std::ranges::reverse(buttons);
    return buttons;
}

} // namespace

Monkey::Monkey(std::uint64_t seed) : Monkey(seed, Start{}) {}

Monkey::Monkey(std::uint64_t seed, Start start)
    : m_seed(seed), m_start(std::move(start)), m_chance(seed) {
    if (seed % 4 >= 2) {
        m_backend = std::make_unique<FlakyBackend>(seed, m_player.date);
        m_watchdog.urlOpened.connect(m_listening, [this](auto& url) { m_backend->visit(url); });
    }
    fillStorage();
    if (m_start.isHarness) {
        std::filesystem::copy(Folders::standard().resources / "lang", m_languages.path(),
                              std::filesystem::copy_options::recursive);
    }
}

Monkey::~Monkey() = default;

Monkey::Report Monkey::run(std::int64_t eventCount) {
    const std::vector<Move> all = moves();
    std::vector<double> weights;
    for (const Move& move : all)
        weights.push_back(move.weight);
    try {
        launch();
        while (eventsSoFar() < eventCount) {
            // Left to chance, it would quit so often that no launch got far.
            if (currentPlace(m_player) == quitDialog && !m_chance.oneIn(8))
                step("stay", [this] { m_player.back(); });
            // A launcher that leaves nothing on the screen has nothing more to try.
            if (isAtHarnessEnd() && m_player.look().objects.empty())
                step("start again", [this] { launch(); });
            const Move& move = all[m_chance.weighted(weights)];
            step(move.name, move.make);
            if (m_player.driver().hasExited())
                step("start again", [this] { launch(); });
        }
        step("find the way out", [this] { findWayOut(); });
    } catch (const std::exception& error) {
        m_report.failure = m_step + m_hands.takeRemarks() + ": " + error.what();
    }
    Report report = m_report;
    report.events = eventsSoFar();
    return report;
}

std::vector<Monkey::Move> Monkey::moves() {
    const auto byHand = [this](void (Hands::*move)()) { return [=, this] { (m_hands.*move)(); }; };
    return {{"tap", 45, byHand(&Hands::tapSomething)},
            {"tap in a hurry", 6, byHand(&Hands::tapInAHurry)},
            {"tap two things", 4, byHand(&Hands::tapTwoThings)},
            {"tap anywhere", 5, byHand(&Hands::tapAnywhere)},
            {"drag", 8, byHand(&Hands::drag)},
            {"use several fingers", 8, byHand(&Hands::useSeveralFingers)},
            {"bow wildly", 8, byHand(&Hands::bowWildly)},
            {"play the song", 8, byHand(&Hands::playTheSong)},
            {"press back", 4, byHand(&Hands::pressBack)},
            {"type", 15, byHand(&Hands::type)},
            {"suspend and resume", 2, byHand(&Hands::suspendAndResume)},
            {"pause", 1, byHand(&Hands::pause)},
            {"calm down", 5, [this] { calmDown(); }},
            {"find the way out", 0.7,
             [this] {
                 findWayOut();
                 if (isAtHarnessEnd())
                     launch();
             }},
            {"restart", 0.2, [this] { launch(); }}};
}

void Monkey::step(const std::string& name, const Action& make) {
    m_step = "seed " + std::to_string(m_seed) + ", step " + std::to_string(++m_report.steps) +
             ", in " + currentPlace(m_player) + ": " + name;
    stepBegins.emit(m_step);
    make();
    m_watchdog.check();
    notePlaces();
    stepEnded.emit(m_hands.takeRemarks());
}

void Monkey::launch() {
    const bool isFirst = !std::exchange(m_hasLaunched, true);
    if (!isFirst)
        m_report.events += m_player.driver().inputCount();
    m_player.quit();
    m_hands.forgetFingers();
    m_watchdog.forgetNotes();
    if (m_chance.oneIn(3))
        m_player.date += day;
    if (m_backend)
        m_backend->setDate(m_player.date);
    Player::Launch launch{.scene = "",
                          .screen = m_seed % 2 == 1 ? ScreenInfo::phone() : ScreenInfo::tablet(),
                          .options = [this](AppOptions& options) { configure(options); },
                          .isFirstLaunch = true};
    if (m_start.isHarness)
        m_launcher = chooseLauncher(isFirst);
    else if (m_chance.oneIn(3))
        startElsewhere(launch);
    m_player.start(launch);
    if (!m_start.isHarness)
        return;
    m_report.reached.insert("(launch " + m_launcher + ")");
    // A launcher may open its scene once a request has been answered.
    constexpr Milliseconds longestOpening = 3s;
    constexpr Milliseconds glanceInterval = 100ms;
    for (Milliseconds waited{0}; waited < longestOpening; waited += glanceInterval) {
        const bool isOpening = scenes().currentSceneName().empty() || scenes().isChanging();
        if (!isOpening && !(isAtHarnessEnd() && m_player.look().objects.empty()))
            break;
        m_player.wait(glanceInterval);
    }
    notePlaces();
}

std::string Monkey::chooseLauncher(bool isFirst) {
    if (!m_start.launcher.empty())
        return m_start.launcher;
    if (isFirst) {
        const std::vector<Launcher> openingScenes = sceneLaunchers();
        return std::string(openingScenes[(m_seed - 1) % openingScenes.size()].name);
    }
    return std::string(m_chance.anyOf(launchers()).name);
}

/// The fun mode would get most of the time if every launch went to the last mode.
void Monkey::startElsewhere(Player::Launch& launch) {
    const std::array scenes{
        sceneNames::selectMode, sceneNames::playWithChords, sceneNames::songDetails,
        m_seed % 2 == 1 ? sceneNames::playWithNotes : sceneNames::playWithNotesTablet};
    launch.scene = m_chance.anyOf(scenes);
    if (launch.scene == sceneNames::songDetails) {
        const SongRecord duet{.file = duetFile,
                              .title = "duet",
                              .localPath = m_player.storage() / duetFile,
                              .isRecord = true};
        launch.params = SongDetailsParams{.song = duet, .previousScene = sceneNames::playFun};
    }
}

void Monkey::configure(AppOptions& options) {
    // Even a player with a backend is sometimes without a network.
    if (m_backend && !m_chance.oneIn(8))
        options.platform.deployment = m_backend->deployment();
    if (m_chance.oneIn(2))
        addPublisher(options.platform.deployment);
    if (m_chance.oneIn(6)) {
        options.notification = {.type = m_chance.oneIn(2) ? "new_challenge" : "challenge_reward",
                                .actionSelected = m_chance.oneIn(2) ? "collectReward" : ""};
    }
    if (m_start.isHarness) {
        options.harness = HarnessOptions{.launchers = {m_launcher},
                                         .languageFolder = m_languages.path(),
                                         .gameNetwork = &m_gameNetwork};
    }
}

bool Monkey::isAtHarnessEnd() const {
    if (!m_start.isHarness || m_player.driver().hasExited())
        return false;
    // The older leaderboard and the translation community, opened with no scene to go back to,
    // keep the player where they are. The prototype and its song list take no back key either:
    // only the prototype's menu leads on.
    constexpr std::array ends{Harness::sceneName, sceneNames::leaderBoard,
                              sceneNames::translationByLanguage, sceneNames::testScene,
                              sceneNames::newChords};
    return std::ranges::find(ends, currentPlace(m_player)) != ends.end();
}

void Monkey::fillStorage() {
    const Path resources = Folders::standard().resources;
    const std::string song = readFile(resources / "songs/twinkle_twinkle.rmid").value();
    putFile(m_player.documents() / "records/My own.mid", song);
    putFile(
        m_player.storage() / duetFile,
        midiOf(
            {{.name = "Violin 1", .program = 40, .notes = {{0, 76}, {480, 74}, {960, 81}}},
             {.name = "Violin 2", .program = 40, .channel = 1, .notes = {{0, 20}, {960, 120}}}}));
    putFile(m_player.storage() / "cut short.mid", song.substr(0, song.size() / 3));
    putFile(m_player.storage() / "not a font.sf2");
    std::filesystem::copy_file(resources / "default.sf2", m_player.storage() / "another.sf2");
}

void Monkey::calmDown() {
    m_hands.liftFingers();
    m_watchdog.expectCalm();
}

/// From anywhere, the back key leads to the question whether to quit, or back to the harness that
/// opened the screen. A lesson that ignores the key ends by its buttons, as "Next" and then "OK,
/// got it": each button that shows is pressed once, topmost first, and a button that a press brings
/// is pressed in its turn. Once every one has been pressed, taps go anywhere.
void Monkey::findWayOut() {
    constexpr int attempts = 80;
    constexpr int attemptsByKeyAlone = 6;
    // Only compared, never followed: a button that has gone may have left its address to another.
    std::set<const Button*> pressed;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        calmDown();
        notePlaces();
        if (m_player.driver().hasExited() || isAtHarnessEnd())
            return;
        if (currentPlace(m_player) == quitDialog)
            return stayAndOpenMenu();
        if (attempt >= attemptsByKeyAlone) {
            const auto buttons = buttonsInFront(m_player);
            const auto fresh = std::ranges::find_if(
                buttons, [&pressed](const Button* button) { return !pressed.contains(button); });
            if (fresh != buttons.end()) {
                pressed.insert(*fresh);
                m_player.tap(shownPartOf(**fresh).center());
            } else {
                m_hands.tapSomething();
            }
        }
        m_player.back();
    }
    throw Watchdog::BrokenPromise(currentPlace(m_player) + " cannot be left");
}

/// Shows that nothing unseen is left lying over the scene to swallow its touches.
void Monkey::stayAndOpenMenu() {
    constexpr char menuButton[] = "ic_setting.png";
    const PopupStack& popups = m_player.services().ui.showPopup;
    m_player.back();
    if (m_player.driver().hasExited() || !popups.isEmpty() || !m_player.sees(menuButton))
        return;
    m_player.tap(menuButton);
    if (popups.isEmpty())
        throw Watchdog::BrokenPromise("the menu of " + currentPlace(m_player) + " does not open");
}

void Monkey::notePlaces() {
    m_report.reached.insert({scenes().currentSceneName(), currentPlace(m_player)});
    if (m_player.services().online.user.isSignedInUser())
        m_report.reached.insert("(signed-in)");
}

std::int64_t Monkey::eventsSoFar() const {
    return m_report.events + m_player.driver().inputCount();
}

} // namespace virelle::test
