#include "monkey/Hands.h"

#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "monkey/Chance.h"
#include "monkey/Watchdog.h"
#include "plugins/Plugins.h"
#include "plugins/synth/FluidSynthesizer.h"
#include "support/BowPlayer.h"
#include "support/NotesPlayer.h"
#include "ui/Ui.h"

#include <array>
#include <cmath>

namespace virelle::test {

namespace {

constexpr Milliseconds frameTime{1000.0 / 60};
constexpr int movesPerFrame = 4;
constexpr Milliseconds tapTime = 50ms;
/// Finger 1 is for taps and drags, and the Player's own for whole gestures.
constexpr TouchId tapFinger = 1;
constexpr TouchId firstFinger = 2;
constexpr TouchId lastFinger = 5;
constexpr char bowImage[] = "violin_bow.png";

const std::vector<std::string> phrases{"a",
                                       "the",
                                       "Op. 3",
                                       "bach",
                                       " ",
                                       "../../up",
                                       "%s %d %",
                                       "\"\\'",
                                       "a/b:c*",
                                       "([.*",
                                       "two\nlines",
                                       "Ünïcödé 小提琴 كمان 🎻",
                                       "ann@example.org",
                                       std::string(300, 'W')};

std::string spell(Point position) {
    return "(" + std::to_string(static_cast<int>(position.x)) + ", " +
           std::to_string(static_cast<int>(position.y)) + ")";
}

} // namespace

std::string Hands::takeRemarks() {
    return std::exchange(m_remarks, {});
}

void Hands::tapSomething() {
    tap(something(), m_chance.oneIn(4) ? m_chance.upTo(300ms) : 450ms);
    m_aim.learnOutcome();
}

void Hands::tapInAHurry() {
    Point position = something();
    for (int count = m_chance.integer(2, 5); count > 0; --count) {
        m_watchdog.touch(TouchPhase::Began, tapFinger, position);
        m_watchdog.touch(TouchPhase::Ended, tapFinger, position);
        m_player.wait(m_chance.upTo(120ms));
        if (m_chance.oneIn(5))
            m_player.back(m_chance.upTo(120ms));
        if (m_chance.oneIn(2))
            position = something();
    }
}

void Hands::tapTwoThings() {
    put(firstFinger, something());
    tap(something(), m_chance.upTo(700ms));
    lift(firstFinger);
    m_player.wait(m_chance.upTo(300ms));
}

void Hands::tapAnywhere() {
    const Point position = anywhere();
    tap(position, m_chance.upTo(200ms));
}

void Hands::drag() {
    const Point from = m_chance.oneIn(2) ? something() : anywhere();
    Point to = anywhere();
    if (!m_chance.oneIn(3))
        to = m_chance.oneIn(2) ? Point{from.x, to.y} : Point{to.x, from.y};
    slide(from, to, m_chance.upTo(400ms));
    m_player.wait(m_chance.upTo(200ms));
}

void Hands::useSeveralFingers() {
    const TouchId last = m_chance.integer(firstFinger, lastFinger);
    for (TouchId finger = firstFinger; finger <= last; ++finger) {
        put(finger, m_chance.oneIn(2) ? something() : anywhere());
        wander(m_chance.integer(0, 4), m_chance.real(0, 25));
    }
    const TouchId first = m_chance.oneIn(4) ? firstFinger + 1 : firstFinger;
    for (TouchId finger = first; finger <= lastFinger; ++finger) {
        lift(finger);
        wander(m_chance.integer(0, 3), m_chance.real(0, 25));
    }
}

void Hands::bowWildly() {
    const auto bows = m_player.look().all(bowImage);
    if (bows.empty() || !m_player.services().ui.showPopup.isEmpty())
        return;
    put(firstFinger, bows.back().shownBox.center());
    for (int strokes = m_chance.integer(2, 12); strokes > 0; --strokes)
        wander(m_chance.integer(2, 10), 12);
    if (!m_chance.oneIn(4))
        lift(firstFinger);
}

void Hands::playTheSong() {
    liftFingers();
    const bool isPatient = m_chance.oneIn(4);
    if (isPlaying(sceneNames::playFun))
        return bowSong(isPatient ? Milliseconds(2min) : m_chance.upTo(4s));
    const int noteCount = isPatient ? 400 : m_chance.integer(1, 10);
    if (isPlaying(sceneNames::newChords))
        fingerPrototype(noteCount);
    else
        fingerSong(noteCount);
}

void Hands::pressBack() {
    m_player.back(m_chance.upTo(600ms));
}

void Hands::type() {
    const std::string& phrase = m_chance.anyOf(phrases);
    if (!m_player.driver().type(phrase))
        return;
    m_remarks += " \"" + phrase + "\"";
    constexpr std::array keys{Key::Backspace, Key::Delete, Key::Left,      Key::Right,
                              Key::Home,      Key::End,    Key::SelectAll, Key::Enter};
    for (int count = m_chance.integer(0, 3); count > 0; --count)
        m_player.driver().key(m_chance.anyOf(keys));
    m_player.wait(m_chance.upTo(500ms));
}

void Hands::suspendAndResume() {
    m_player.driver().system(SystemEvent::ApplicationSuspend);
    m_player.wait(m_chance.upTo(300ms));
    liftFingers();
    m_player.driver().system(SystemEvent::ApplicationResume);
}

void Hands::pause() {
    m_player.wait(m_chance.upTo(1500ms));
}

void Hands::liftFingers() {
    while (!m_fingers.empty())
        lift(m_fingers.begin()->first);
}

Point Hands::anywhere() {
    const Size screen = runtime().contentSize();
    const Point position{m_chance.real(0, screen.width), m_chance.real(0, screen.height)};
    m_remarks += " " + spell(position);
    return position;
}

Point Hands::something() {
    const auto target = m_aim.choose();
    if (!target)
        return anywhere();
    m_remarks += " \"" + target->label + "\" " + spell(target->position);
    return target->position;
}

void Hands::tap(Point position, Milliseconds settle) {
    m_watchdog.touch(TouchPhase::Began, tapFinger, position);
    m_player.wait(tapTime);
    m_watchdog.touch(TouchPhase::Ended, tapFinger, position);
    m_player.wait(settle);
}

void Hands::put(TouchId finger, Point position) {
    lift(finger);
    m_fingers[finger] = position;
    m_watchdog.touch(TouchPhase::Began, finger, position);
}

void Hands::lift(TouchId finger) {
    if (const auto down = m_fingers.extract(finger)) {
        const TouchPhase phase = m_chance.oneIn(8) ? TouchPhase::Cancelled : TouchPhase::Ended;
        m_watchdog.touch(phase, finger, down.mapped());
    }
}

/// Presses, moves a step every frame and lifts at once, so a list flies on.
void Hands::slide(Point from, Point to, Milliseconds time) {
    m_watchdog.touch(TouchPhase::Began, tapFinger, from);
    const double steps = std::max(1.0, std::round(time / frameTime));
    for (int step = 1; step <= steps; ++step) {
        m_player.wait(time / steps);
        m_watchdog.touch(TouchPhase::Moved, tapFinger, from + (to - from) * (step / steps));
    }
    m_watchdog.touch(TouchPhase::Ended, tapFinger, to);
}

void Hands::wander(int frameCount, double speed) {
    std::map<TouchId, Point> steps;
    for (const auto& [finger, position] : m_fingers)
        steps[finger] = {m_chance.real(-speed, speed), m_chance.real(-speed, speed) / 2};
    for (int move = 0; move < frameCount * movesPerFrame && !steps.empty(); ++move) {
        for (auto& [finger, position] : m_fingers) {
            position = position + steps[finger];
            m_watchdog.touch(TouchPhase::Moved, finger, position);
        }
        m_player.wait(frameTime / movesPerFrame);
    }
}

void Hands::bowSong(Milliseconds time) {
    constexpr Milliseconds passage = 500ms;
    constexpr int silentPassagesToGiveUp = 8;
    BowPlayer bow(m_player);
    int silentPassages = 0;
    Scope listening;
    m_player.services().plugins.synthesizer.performed.connect(
        listening, [&](const SynthesizerEvent&) { silentPassages = 0; });
    for (; time > 0ms && ++silentPassages < silentPassagesToGiveUp; time -= passage) {
        if (!isPlaying(sceneNames::playFun) || !m_player.sees(bowImage))
            break;
        bow.playFor(passage);
    }
    bow.letGo();
}

void Hands::fingerSong(int noteCount) {
    constexpr int missesToGiveUp = 5;
    for (int misses = 0; noteCount > 0 && misses < missesToGiveUp; --noteCount) {
        if (!isPlaying(sceneNames::playWithNotes))
            return;
        const std::vector<Point> lit = litNotes(m_player);
        misses = lit.empty() ? misses + 1 : 0;
        if (lit.empty())
            m_player.wait(200ms);
        else
            tap(m_chance.anyOf(lit), 30ms);
    }
}

/// Holds the cell beneath the lowest falling note, on the string of its colour, for a while.
void Hands::fingerPrototype(int noteCount) {
    constexpr int missesToGiveUp = 5;
    const auto isNote = [](const std::string& label) {
        return label.starts_with("note_") && !label.ends_with("_body.png") &&
               !label.ends_with("_top.png");
    };
    for (int misses = 0; noteCount > 0 && misses < missesToGiveUp; --noteCount) {
        if (!isPlaying(sceneNames::newChords))
            return;
        const Screen screen = m_player.look();
        std::optional<SeenObject> lowest;
        for (const SeenObject& object : screen.objects) {
            if (isNote(object.label) && (!lowest || object.box.bottom > lowest->box.bottom))
                lowest = object;
        }
        // "note_cyan_ellipse.png" falls towards "strings_cyan.png".
        const std::string colour =
            lowest ? lowest->label.substr(5, lowest->label.find("_ellipse") - 5) : "";
        const auto strings = screen.all("strings_" + colour + ".png");
        misses = strings.empty() ? misses + 1 : 0;
        if (strings.empty()) {
            m_player.wait(200ms);
            continue;
        }
        put(firstFinger, {lowest->shownBox.center().x, strings.back().shownBox.center().y});
        m_player.wait(m_chance.upTo(800ms));
        lift(firstFinger);
        m_player.wait(m_chance.upTo(200ms));
    }
}

bool Hands::isPlaying(const std::string& scene) const {
    return !m_player.driver().hasExited() && currentPlace(m_player).starts_with(scene);
}

} // namespace virelle::test
