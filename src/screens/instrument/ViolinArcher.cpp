/*
 * Turns one finger's way around the holder into sector changes, strokes and stops. A touch goes
 * through onTouch() to grab(), drag() or letGo(). The first two lay the bow through the finger
 * with setPosArcher(), which also picks the sector, so listeners hear of a new sector before the
 * stroke made in it. drag() compares the finger's distance with a reference that moves along. From
 * grab() to letGo() a frame listener samples the bow and reports when it rests.
 */
#include "screens/instrument/ViolinArcher.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/input/Touches.h"
#include "ui/sprite/Sprite.h"

#include <cmath>
#include <utility>

namespace virelle {

namespace {

constexpr double bowScale = 1.4;
constexpr double lowestLineRotation = 3;

// Shares of the bow's width on the screen.
constexpr double reach = 0.7;
constexpr double gripFromCentre = 0.4;

// In design units.
constexpr double strokeLength = 20;
constexpr double restTolerance = 2;

constexpr Milliseconds referenceLifetime = 500ms;
constexpr Milliseconds restSampleInterval = 80ms;

} // namespace

ViolinArcher::ViolinArcher(const Options& options)
    : m_archer(add<Sprite>({.name = "violin_bow.png", .scale = bowScale * device().resourceScale})),
      m_sectorAngle(options.defaultAngle) {
    setPosition(options.holder);
    m_archer.touch.connect(*this, [this](const TouchEvent& event) {
        if (!inTutorial)
            onTouch(event);
        return true;
    });
}

void ViolinArcher::onTouch(const TouchEvent& event) {
    // A new finger takes the bow over from an earlier one, whose later events are then ignored.
    if (event.phase == TouchPhase::Began)
        grab(event);
    else if (m_finger != event.id)
        return;
    else if (event.isRelease())
        letGo();
    else
        drag(event.position());
}

void ViolinArcher::grab(const TouchEvent& event) {
    if (!event.skipFocus)
        touches().setFocus(event.id, m_archer);
    const Point point = contentToLocal(event.position());
    measureFrom(point.length());
    setPosArcher(point);
    m_finger = event.id;
    start();
}

void ViolinArcher::drag(Point position) {
    const Point point = contentToLocal(position);
    setPosArcher(point);

    const double distancePlay = strokeLength * deviceScale;
    const double gain = point.length() - m_startDistance;
    // Slow drift does not add up to a stroke: at a device scale of 1, a gain of 8 after 600 ms is
    // below half of 20, so the reference moves to the finger.
    const bool isCreeping =
        now() - m_startTime > referenceLifetime && std::abs(gain) < distancePlay / 2;
    if (isCreeping)
        measureFrom(point.length());

    const BowDirection direction = gain > 0 ? BowDirection::Forward : BowDirection::Backward;
    const bool isReversed = m_direction && direction != *m_direction;
    // After a forward stroke, a gain of -6 reports the turn, once. A gain of -21 also sends
    // changeDirection and then the stroke, which arms the report again.
    if (isReversed && !std::exchange(m_hasReportedTurn, true))
        saveTimeChangeDirection.emit(direction);
    if (std::abs(gain) <= distancePlay)
        return;

    measureFrom(point.length());
    if (isReversed)
        changeDirection.emit(direction);
    m_direction = direction;
    m_hasReportedTurn = false;
    moveArcher.emit({direction, position});
}

void ViolinArcher::letGo() {
    // The finger is forgotten and the watch ended before the signal, so listeners find the bow
    // free.
    m_finger.reset();
    touches().releaseFocus(m_archer);
    stop();
    archerStop.emit();
}

void ViolinArcher::measureFrom(double distance) {
    m_startDistance = distance;
    m_startTime = now();
}

void ViolinArcher::setPosArcher(Point point) {
    // A point on the holder, or straight above it, would have no slope.
    if (point.x == 0)
        point.x = 1;
    const double distance = point.length();
    const double slope = point.y / point.x;
    // A finger farther out than 0.7 of the bow's width has its hold drawn in along the same line:
    // at 1400 from the holder, with a bow 1000 wide, x is halved.
    const double heldX = point.x * std::min(1.0, reach * m_archer.contentWidth() / distance);

    m_archer.rotation = toDegrees(std::atan(slope));
    m_archer.x = heldX - gripFromCentre * m_archer.contentWidth() * heldX / distance;
    m_archer.y = m_archer.x * slope;
    selectSector(sectorAt(m_archer.rotation));
}

std::size_t ViolinArcher::sectorAt(double degrees) const {
    std::size_t sector = violinStringCount - 1;
    while (sector > 0 && lineRotation(sector) < degrees)
        --sector;
    return sector;
}

void ViolinArcher::selectSector(std::size_t sector) {
    // The member already holds the new sector when listeners run. The first placing emits too,
    // with no earlier sector.
    if (sector != m_sector)
        setStringActive.emit(std::exchange(m_sector, sector), sector);
}

std::optional<std::size_t> ViolinArcher::stringActive() const {
    return m_sector ? std::optional(stringOfSector(*m_sector)) : std::nullopt;
}

void ViolinArcher::start() {
    stop();
    m_sampleTime = now();
    m_restWatch = runtime().enterFrame.connect(*this, [this](auto&) { checkForRest(); });
}

void ViolinArcher::stop() {
    m_restWatch.disconnect();
}

void ViolinArcher::checkForRest() {
    if (now() - m_sampleTime <= restSampleInterval)
        return;
    m_sampleTime = now();
    // The first sample of all has nothing to compare with, so it reports no rest.
    const auto before = std::exchange(m_sampledX, m_archer.x);
    if (before && std::abs(m_archer.x - *before) <= restTolerance * deviceScale)
        archerStop.emit();
}

double ViolinArcher::lineRotation(std::size_t line) const {
    return lowestLineRotation - static_cast<double>(line) * m_sectorAngle;
}

double ViolinArcher::sectorMiddle(std::size_t sector) const {
    return lineRotation(sector) - m_sectorAngle / 2;
}

Point ViolinArcher::pointAt(double radius, double degrees) {
    return Point{std::cos(toRadians(degrees)), std::sin(toRadians(degrees))} * radius;
}

} // namespace virelle
