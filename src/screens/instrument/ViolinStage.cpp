/*
 * Sets up the violin scene in two layers and keeps its parts in step. The string lines come from
 * the body once it has its size, and the drawn strings are built from them. When the bow reports a
 * new sector, the fan and, if the options ask for it, the strings change their light. Mirroring
 * works on whole layers, so the parts keep their right-handed coordinates.
 */
#include "screens/instrument/ViolinStage.h"

#include "core/Device.h"
#include "core/settings/ApplicationSettings.h"
#include "screens/instrument/SettingStringArea.h"
#include "screens/instrument/SnowEffect.h"
#include "screens/instrument/StringFan.h"
#include "screens/instrument/ViolinArcher.h"
#include "screens/instrument/ViolinBody.h"
#include "screens/instrument/ViolinString.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

SnowEffect& addSnowyHall(Group& layer, Random& random) {
    layer.add<Sprite>({.image = ViolinStage::hallPicture,
                       .width = device().nativeWidth,
                       .height = device().nativeHeight,
                       .x = device().centerX,
                       .y = device().centerY});
    return layer.add<SnowEffect>(random, {.emissionRate = 3, .fx = true});
}

Point bowHolder() {
    return {25 * deviceScale, device().nativeHeight - 80 * deviceScale};
}

} // namespace

// Members are initialised in the order of their declaration, which matters here: the fan takes the
// bow, and the lines need the finished body. It is also the order in which the middle layer gets
// its children.
ViolinStage::ViolinStage(Group& midGroup, Group& bowGroup, Random& random,
                         ApplicationSettings& settings, const Options& options)
    : m_midGroup(midGroup), m_bowGroup(bowGroup), m_settings(settings), m_options(options),
      m_snow(addSnowyHall(midGroup, random)), m_body(midGroup.add<ViolinBody>()),
      m_stringGroup(midGroup.add<Group>()),
      m_bow(bowGroup.add<ViolinArcher>(
          {.holder = bowHolder(), .defaultAngle = options.defaultAngle})),
      m_fan(midGroup.add<StringFan>(m_bow, options.marksActiveString)),
      m_lines(m_body.stringLines()) {
    // The strings go into a group that was added before the fan, so they stay beneath it though
    // they are created later.
    for (std::size_t string = 0; string < m_strings.size(); ++string)
        m_strings[string] = &m_stringGroup.add<ViolinString>(m_lines[string]);
    m_bow.setStringActive.connect(
        *this, [this](auto oldSector, auto sector) { light(oldSector, sector); });
    // The point may have been saved on a screen of another size.
    if (const auto& saved = settings.zoomHaveFun; saved && options.usesSavedArea)
        m_fan.reshape(SettingStringArea::withinReach({saved->x, saved->y}));
    reconfigPosition();
}

double ViolinStage::stringWidth() const {
    return m_strings.front()->stringWidth();
}

double ViolinStage::bodyWidth() const {
    return m_body.boundsInParent().width();
}

std::array<DisplayObject*, 3> ViolinStage::instrument() const {
    return {&m_body, &m_stringGroup, &m_fan};
}

void ViolinStage::reconfigPosition() {
    const bool isMirrored = m_settings.isLeftHanded();
    for (Group* layer : {&m_midGroup, &m_bowGroup}) {
        // A flip alone would throw the layer off the left edge, so it also moves by the screen's
        // width: on a screen 1000 wide, x = 200 shows at 800.
        layer->xScale = isMirrored ? -1 : 1;
        layer->x = isMirrored ? device().nativeWidth : 0;
    }
    m_fan.setMirrored(isMirrored);
}

void ViolinStage::zooms(PopupStack& popups, Action onClosed) {
    m_bowGroup.add<SettingStringArea>(m_fan, m_settings, popups)
        .closeMenu.connect(*this, std::move(onClosed));
    m_bowGroup.toFront();
}

void ViolinStage::light(std::optional<std::size_t> oldSector, std::size_t sector) {
    m_fan.light(sector);
    if (!m_options.marksActiveString)
        return;
    // There is no old sector to darken at first. Darkening comes before lighting, so a string that
    // both sectors share would stay lit.
    if (oldSector)
        m_strings.at(stringOfSector(*oldSector))->setActive(false);
    m_strings.at(stringOfSector(sector))->setActive(true);
}

} // namespace virelle
