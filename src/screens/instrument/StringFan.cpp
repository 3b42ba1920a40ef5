/*
 * Lays out one wedge per sector around the bow's holder and keeps the bow's sector angle in step
 * with them. The angle lives in the bow, the length here. reshape() derives both from one corner
 * point, corner() turns them back into that point, and layOut() fits the wedges to them. An angle
 * set on the bow directly shows in the wedges after the next layOut().
 */
#include "screens/instrument/StringFan.h"

#include "core/Device.h"
#include "engine/display/Text.h"
#include "screens/instrument/StringArea.h"
#include "screens/instrument/StringColors.h"
#include "screens/instrument/ViolinArcher.h"

#include <cmath>

namespace virelle {

namespace {

constexpr double defaultLengthOfScreen = 0.88;
constexpr double numberAlongWedge = 0.9;

} // namespace

StringFan::StringFan(ViolinArcher& bow, bool showsNumber)
    : m_bow(bow), m_length(defaultLengthOfScreen * device().nativeWidth) {
    setPosition(bow.position());
    for (std::size_t sector = 0; sector < m_areas.size(); ++sector)
        m_areas[sector] = &add<StringArea>(sector);
    m_number = &add<Text>({.font = Font::SystemBold, .fontSize = 20 * deviceScale});
    m_number->isVisible = showsNumber;
    layOut();
}

void StringFan::light(std::size_t sector) {
    // Set first, because lightAll(false) reads it to choose the one wedge that stays lit.
    m_lit = sector;
    lightAll(false);
    m_number->setText(std::to_string(sector + 1));
    // Sectors count from the highest string.
    m_number->color = stringColors.at(violinStringCount - 1 - sector);
    placeNumber();
}

void StringFan::lightAll(bool isOn) {
    for (std::size_t sector = 0; sector < m_areas.size(); ++sector)
        m_areas[sector]->setActive(isOn || sector == m_lit);
}

void StringFan::reshape(Point corner) {
    const Point offset = corner - position();
    const double topRotation = toDegrees(std::atan2(offset.y, offset.x));
    // A corner at -29.8 degrees with the lowest line at 3 gives sectors of 32.8 / 4 = 8.2 degrees.
    // This comes before the length, which needs the new angle.
    m_bow.setSectorAngle((m_bow.lineRotation(0) - topRotation) / violinStringCount);
    m_length = offset.length() * std::cos(toRadians(m_bow.sectorAngle()));
    layOut();
}

Point StringFan::corner() const {
    const double radius = m_length / std::cos(toRadians(m_bow.sectorAngle()));
    return position() + ViolinArcher::pointAt(radius, m_bow.lineRotation(violinStringCount));
}

void StringFan::setMirrored(bool isMirrored) {
    m_number->xScale = isMirrored ? -1 : 1;
}

void StringFan::layOut() {
    // A wedge is a right triangle on its lower edge: at 8.2 degrees, a length of 880 makes it
    // about 127 high and its upper edge, which ends at the corner, about 889 long.
    const Size wedge{m_length, m_length * std::tan(toRadians(m_bow.sectorAngle()))};
    for (std::size_t sector = 0; sector < m_areas.size(); ++sector) {
        m_areas[sector]->scaleToSize(wedge);
        m_areas[sector]->rotation = m_bow.lineRotation(sector);
    }
    placeNumber();
}

void StringFan::placeNumber() {
    m_number->setPosition(
        ViolinArcher::pointAt(numberAlongWedge * m_length, m_bow.sectorMiddle(m_lit.value_or(0))));
}

} // namespace virelle
