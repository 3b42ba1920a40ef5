#include "screens/community/translation/TranslationHeader.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/language/Localizer.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/community/translation/TranslationLook.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

// In units of deviceScale.
constexpr double bandHeight = 90;
constexpr Size backArea{120, 90};
constexpr double edgeGap = 20;
constexpr double iconGap = 10;
constexpr double iconHeight = 40;

} // namespace

double TranslationHeader::height() {
    return bandHeight * deviceScale;
}

ScrollView::Options TranslationHeader::listBelow() {
    const Bounds screen = screenBounds();
    return {.left = screen.left,
            .top = screen.top + height(),
            .width = screen.width(),
            .height = screen.height() - height(),
            .backgroundColor = translationLook::listBackground};
}

TranslationHeader::TranslationHeader(Services& services, const std::string& nameless)
    : m_services(services) {
    const Bounds screen = screenBounds();
    const double middle = screen.top + height() / 2;

    auto& backButton = add<Group>();
    auto& area = backButton.add<Rectangle>({.width = backArea.width * deviceScale,
                                            .height = backArea.height * deviceScale,
                                            .color = Color::transparent()});
    auto& icon = backButton.add<Sprite>(
        {.name = "translate_icon_back.png", .height = iconHeight * deviceScale, .anchorX = 0});
    auto& label = backButton.add<Text>({.text = "Back",
                                        .fontSize = 28 * deviceScale,
                                        .color = Color::white(),
                                        .x = icon.width() + iconGap * deviceScale,
                                        .anchorX = 0});
    area.x = (label.boundsInParent().right) / 2;
    backButton.setPosition({screen.left + edgeGap * deviceScale, middle});
    translationLook::onTap(area, *this, [this] { back.emit(); });

    m_user = add<Group>();
    m_user->add<Sprite>({.name = "translate_icon_user.png", .height = iconHeight * deviceScale});
    m_name = m_user->add<Text>({.text = nameless,
                                .font = services.core.localizer.getFontConfig().bold,
                                .fontSize = 22 * deviceScale,
                                .color = Color::white(),
                                .anchorX = 0,
                                .maxWidth = screen.width() / 4});
    m_user->y = middle;
    updateUserName();
}

void TranslationHeader::updateUserName() {
    const std::string& displayName = m_services.online.user.userData.displayName;
    if (!displayName.empty())
        m_name->setText(displayName);
    placeUser();
}

void TranslationHeader::placeUser() {
    const DisplayObject& icon = m_user->child(0);
    m_name->x = icon.boundsInParent().right + iconGap * deviceScale;
    m_user->x = screenBounds().right - edgeGap * deviceScale - m_user->localBounds().right;
}

} // namespace virelle
