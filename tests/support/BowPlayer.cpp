/*
 * Plays the violin by looking at the screen and moving one finger. `playWhatWaits` is the basic
 * step: it finds the notes at their check points, takes each with a tilt and a stroke, then lets
 * go or draws on for a moment. The finger's place is kept as a string and a radius from the bow
 * holder, and `moveFinger` turns these into a point. All of this is reckoned for a right-handed
 * layout and mirrored only where the screen is read or touched.
 */
#include "support/BowPlayer.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/SceneNames.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/SceneParams.h"
#include "screens/instrument/ViolinArcher.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace virelle::test {

namespace {

// In the order of the strings, as `glanceAt` looks them up by string number.
constexpr std::array<const char*, 4> noteHeads{"violet.png", "cyan.png", "green.png", "orange.png"};
constexpr double lowestLineAngle = 3;

// In design units.
constexpr double middleRadius = 560;
constexpr double gripFromCentre = 400;
// How far the finger may go from `middleRadius` before `draw` holds it still.
constexpr double longestReach = 330;
constexpr double strokeLength = 45;
constexpr double drawStep = 6;

constexpr Milliseconds glanceInterval = 50ms;
constexpr Milliseconds shortestNote = 200ms;
constexpr Milliseconds patience = 10min;

Point bowHolder() {
    return {25 * deviceScale, device().nativeHeight - 80 * deviceScale};
}

/// What a glance at the strings tells.
struct Glance {
    std::vector<std::size_t> waitingStrings;
    /// A note is on its way, or a long one is still running out.
    bool hasWork = false;
};

Glance glanceAt(const Screen& screen) {
    const auto checkPoints = screen.all("hole.png");
    const auto highlights = screen.all("notes_highlight.png");
    Glance glance;
    std::size_t headCount = 0;
    for (std::size_t string = 0; string < checkPoints.size(); ++string) {
        const auto isThere = [&](const SeenObject& object) {
            // Only a head whose centre coincides with the check point's counts as having arrived.
            return (object.box.center() - checkPoints[string].box.center()).length() < 0.01;
        };
        const auto heads = screen.all(noteHeads.at(string));
        headCount += heads.size();
        // A note that has been taken carries a highlight.
        if (std::ranges::count_if(heads, isThere) > std::ranges::count_if(highlights, isThere))
            glance.waitingStrings.push_back(string);
    }
    // Heads without a highlight are still to be played, wherever they are. A visible tail means
    // that a long note needs the bow.
    glance.hasWork = headCount > highlights.size() ||
                     std::ranges::any_of(screen.objects, [](const SeenObject& object) {
                         return object.label.ends_with("_tail.png");
                     });
    return glance;
}

} // namespace

Player::Launch BowPlayer::funMode(std::optional<SongRecord> song) {
    return {.scene = sceneNames::playFun,
            .params = PlayParams{.playSong = std::move(song)},
            .settings = [](SettingValues& settings) { settings.showTutorialPlayFun = true; }};
}

void BowPlayer::playToEnd() {
    const auto isOver = [this] {
        return !m_player.topPopup().empty() || scenes().currentSceneName() != sceneNames::playFun;
    };
    for (const Milliseconds limit = m_player.driver().clock() + patience; !isOver();) {
        // Measured on the driver's clock, so a song that hangs ends in an error instead of an
        // endless loop.
        if (m_player.driver().clock() > limit)
            throw std::runtime_error("the song does not end");
        playWhatWaits();
    }
    letGo();
}

void BowPlayer::playFor(Milliseconds time) {
    for (const Milliseconds end = m_player.driver().clock() + time;
         m_player.driver().clock() < end && !m_player.driver().hasExited();)
        playWhatWaits();
}

void BowPlayer::playNextNote() {
    // Looks afresh at each call, so the strings taken are those waiting after the wait, not before
    // it.
    const auto waiting = [this] { return glanceAt(m_player.look()).waitingStrings; };
    m_player.waitUntil([&] { return !waiting().empty(); }, 30s);
    take(waiting());
}

void BowPlayer::playWhatWaits() {
    const Glance glance = glanceAt(m_player.look());
    take(glance.waitingStrings);

    // Read after `take`, which renews `m_lastNoteAt`, so a note just struck keeps the bow for at
    // least `shortestNote`.
    const Milliseconds sinceLastNote = m_player.driver().clock() - m_lastNoteAt;
    if (!glance.hasWork && sinceLastNote > shortestNote)
        letGo();
    draw(glanceInterval);
}

void BowPlayer::take(const std::vector<std::size_t>& strings) {
    for (const std::size_t string : strings) {
        tiltTo(string);
        stroke();
        m_lastNoteAt = m_player.driver().clock();
    }
}

void BowPlayer::tiltTo(std::size_t string) {
    // Has to come before `moveFinger`, which needs the radius that `takeBow` works out.
    if (!m_isHolding)
        takeBow();
    m_string = string;
    moveFinger();
}

void BowPlayer::takeBow() {
    const Point centre = mirrorForHand(m_player.boxOf("violin_bow.png").center()) - bowHolder();
    const bool isOnHolder = centre.length() < 1;
    // On its holder the bow has no usable direction, and the division could be zero by zero.
    const double angle = isOnHolder ? 0 : toDegrees(std::atan(centre.y / centre.x));
    // The arc tangent cannot tell left from right, so the sign of x goes into the radius. A centre
    // 100 units to the left gives -100 + 400 = 300.
    m_radius = std::copysign(centre.length(), centre.x) / deviceScale + gripFromCentre;
    m_player.press(fingerAt(angle));
    m_isHolding = true;
}

void BowPlayer::stroke() {
    // Strokes near the middle alternate: 540 goes up to 585, and the next comes back to 540.
    m_direction = m_radius < middleRadius ? 1 : -1;
    m_radius += m_direction * strokeLength;
    moveFinger();
}

void BowPlayer::draw(Milliseconds time) {
    for (; time > 0ms; time -= glanceInterval) {
        m_player.wait(std::min(time, glanceInterval));
        // The limit is checked before the step and can be passed slightly. After a stroke from 560
        // to 515, 48 steps in 2.4 s bring the finger to 227, and there it rests.
        if (m_isHolding && m_direction * (m_radius - middleRadius) < longestReach) {
            m_radius += m_direction * drawStep;
            moveFinger();
        }
    }
}

void BowPlayer::letGo() {
    // Clears the flag as it reads it, so a second call releases nothing.
    if (std::exchange(m_isHolding, false))
        m_player.release();
}

void BowPlayer::moveFinger() {
    // The half aims at the middle of the sector. With 8.2 degrees, sector 0 lies at 3 - 4.1 = -1.1
    // and sector 1 at -9.3; y grows downwards, so smaller angles are higher.
    const double sectorsUp = static_cast<double>(sectorOfString(m_string)) + 0.5;
    m_player.moveTo(fingerAt(lowestLineAngle - sectorsUp * m_sectorAngle), 0ms);
}

Point BowPlayer::fingerAt(double angle) const {
    return mirrorForHand(bowHolder() + ViolinArcher::pointAt(m_radius * deviceScale, angle));
}

Point BowPlayer::mirrorForHand(Point point) const {
    // Mirroring twice gives the point back, so the same function serves for reading the bow's
    // place and for placing the finger.
    const bool isMirrored = m_player.services().core.settings.isLeftHanded();
    return {isMirrored ? device().nativeWidth - point.x : point.x, point.y};
}

std::vector<std::pair<int, int>> notesLeftSounding(const std::vector<LogEvent>& log) {
    // A key struck twice is held once, so a single noteOff ends it. Both kinds of event must carry
    // a channel and a key.
    std::set<std::pair<int, int>> sounding;
    for (const LogEvent& event : log) {
        if (event.type == "noteOn")
            sounding.emplace(*event.channel, *event.key);
        else if (event.type == "noteOff")
            sounding.erase({*event.channel, *event.key});
    }
    return {sounding.begin(), sounding.end()};
}

} // namespace virelle::test
