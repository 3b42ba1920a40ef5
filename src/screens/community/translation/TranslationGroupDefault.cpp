#include "screens/community/translation/TranslationGroupDefault.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/language/Localizer.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/views/InputField.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/community/translation/TranslationLook.h"
#include "screens/shell/UiLanguages.h"
#include "ui/frame/PopupBg.h"

namespace virelle {

namespace {

using namespace translationLook;

constexpr double textBoxHeightShare = 0.5;

} // namespace

TranslationGroupDefault::TranslationGroupDefault(Services& services, const Options& options,
                                                 const std::string& text) {
    const Font regular = services.core.localizer.getFontConfig().regular;
    add<PopupBg>({.width = options.bgWidth, .height = options.bgHeight, .image = rowFrame});
    const std::string language =
        uiLanguages::getEngName(services.online.user.userData.userLang.value_or("")).value_or("");
    add<Text>({.text = options.editable ? "Translate to " + language : "English Version",
               .font = regular,
               .fontSize = 18 * deviceScale,
               .color = label,
               .x = -options.bgWidth / 2 + rowMargin * deviceScale,
               .y = options.bgHeight / 2 - rowBottomMargin * deviceScale,
               .anchorX = 0,
               .anchorY = 1});

    const double left = -options.bgWidth / 2 + rowMargin * deviceScale;
    const double top = -options.bgHeight / 2 + rowMargin * deviceScale;
    const Bounds box{left, top, options.bgWidth / 2 - rowMargin * deviceScale,
                     top + textBoxHeightShare * options.bgHeight};
    m_text = text;
    m_boxHeight = box.height();
    m_hiddenText = addTextBox(*this, box, text, regular, box.width() - textInset * deviceScale);
    if (!options.editable)
        return;

    m_textField = add<InputField>({.x = box.center().x,
                                   .y = box.center().y,
                                   .width = box.width(),
                                   .height = box.height(),
                                   .text = text,
                                   .placeholder = "Your Translation",
                                   .font = regular,
                                   .fontSize = 20 * deviceScale,
                                   .hasBackground = true});
    m_textField->isVisible = false;
    m_textField->submitted.connect(*this, [this] { keepFieldText(); });
    auto& area = add<Rectangle>({.x = box.center().x,
                                 .y = box.center().y,
                                 .width = box.width(),
                                 .height = box.height(),
                                 .color = Color::transparent()});
    onTap(area, *this, [this] { showTextField(); });
    // The field, once shown, lies over the area that opens it.
    m_textField->toFront();
}

std::string TranslationGroupDefault::fieldText() const {
    return m_textField ? m_textField->text() : m_text;
}

void TranslationGroupDefault::setText(const std::string& text) {
    showInBox(text);
    if (m_textField)
        m_textField->setText(text);
}

void TranslationGroupDefault::keepFieldText() {
    if (!m_textField)
        return;
    showInBox(m_textField->text());
    hideTextField();
}

void TranslationGroupDefault::showInBox(const std::string& text) {
    m_text = text;
    setBoxText(*m_hiddenText, text, m_boxHeight);
}

void TranslationGroupDefault::showTextField() {
    if (!m_textField)
        return;
    m_textField->isVisible = true;
    m_hiddenText->isVisible = false;
    m_textField->setText(m_textField->text());
    m_textField->focus();
}

void TranslationGroupDefault::hideTextField() {
    if (!m_textField)
        return;
    m_textField->blur();
    m_textField->isVisible = false;
    m_hiddenText->isVisible = true;
}

} // namespace virelle
