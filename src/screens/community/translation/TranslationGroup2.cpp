#include "screens/community/translation/TranslationGroup2.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/language/Localizer.h"
#include "engine/display/Text.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/community/translation/TranslationLook.h"
#include "ui/frame/PopupBg.h"

namespace virelle {

namespace {

using namespace translationLook;

constexpr double textBoxHeightShare = 0.6;
constexpr double buttonWidthShare = 0.8;

} // namespace

TranslationGroup2::TranslationGroup2(Services& services, const Options& options,
                                     const TranslationRecord& record)
    : m_services(services), m_record(record), m_bgWidth(options.bgWidth),
      m_bgHeight(options.bgHeight) {
    const Font regular = services.core.localizer.getFontConfig().regular;
    add<PopupBg>({.width = m_bgWidth, .height = m_bgHeight, .image = rowFrame});
    const double baseline = m_bgHeight / 2 - rowBottomMargin * deviceScale;
    add<Text>({.text = "Translated by " + m_record.ownerLabel(),
               .font = regular,
               .fontSize = 20 * deviceScale,
               .color = body,
               .x = -m_bgWidth / 2 + rowMargin * deviceScale,
               .y = baseline,
               .anchorX = 0,
               .anchorY = 1,
               .maxWidth = m_bgWidth / 2});
    m_likeNumber = add<Text>({.text = votesText(m_record.like),
                              .font = regular,
                              .fontSize = 18 * deviceScale,
                              .color = label,
                              .x = m_bgWidth / 2 - rowMargin * deviceScale,
                              .y = baseline,
                              .anchorX = 1,
                              .anchorY = 1});

    const double top = -m_bgHeight / 2 + rowMargin * deviceScale;
    const double boxWidth = m_bgWidth - 2 * rowMargin * deviceScale;
    const Bounds textBox{-boxWidth / 2, top, boxWidth / 2, top + textBoxHeightShare * m_bgHeight};
    const double buttonWidth = buttonWidthShare * m_bgHeight;
    addTextBox(*this, textBox, m_record.value, Font::System,
               boxWidth - textInset * deviceScale - buttonWidth);
    const std::optional<std::string>& username = services.online.user.userData.username;
    addButton(textBox, username == m_record.owner.username);
}

void TranslationGroup2::addButton(const Bounds& textBox, bool isOwn) {
    const double width = buttonWidthShare * m_bgHeight;
    const double height = textBox.height();
    auto& button =
        addIconAction(*this, isOwn ? "translate_icon_edit.png" : "translate_icon_like.png",
                      isOwn ? "Edit" : "Vote", width, height);
    button.setPosition({m_bgWidth / 2 - rowMargin * deviceScale - width / 2, textBox.center().y});
    if (isOwn) {
        onTap(button, *this, [this] {
            showPopupAdd.emit({m_record.key, m_record.keyValue, m_record.value});
        });
        return;
    }
    onTap(button, *this, [this] {
        const UserData& user = m_services.online.user.userData;
        voteATranslation.emit({{m_record.key, m_record.owner.username, user.userLang.value_or(""),
                                user.username.value_or("")},
                               m_likeNumber});
    });
}

} // namespace virelle
