/*
 * Builds a rounded search field with a clear button and passes on what is typed. Each edit goes
 * through onEdit: blank text resets the group, other text shows the button and is emitted through
 * edited. The field starts hidden, and its host must make it visible.
 */
#include "screens/songbook/topbar/SearchGroup.h"

#include "core/Device.h"
#include "engine/io/Text.h"
#include "engine/views/InputField.h"
#include "ui/button/ActionZoomButton.h"

namespace virelle {

namespace {

constexpr double fieldHeight = 40;
constexpr Color lightGrey = Color::grey(0.93);

} // namespace

SearchGroup::SearchGroup(const Options& options) {
    add<Rectangle>({.width = options.width,
                    .height = fieldHeight * dp,
                    .anchorX = 0,
                    .cornerRadius = fieldHeight * dp / 2,
                    .color = Color::hex(0x0a1027, 0.4)});
    if (options.hasIcon) {
        add<Sprite>(
            {.name = "search_icon.png", .height = 26 * dp, .color = lightGrey, .x = 24 * dp})
            .scale(-1, 1);
    }

    // With an icon, a width of 300 and dp at 1, left is 44 and right 260: the field is 216 wide,
    // centred at 152.
    const double left = (options.hasIcon ? 44 : 16) * dp;
    const double right = options.width - fieldHeight * dp;
    m_field = &add<InputField>({.x = (left + right) / 2,
                                .width = right - left,
                                .height = fieldHeight * dp,
                                .placeholder = options.placeholder,
                                .fontSize = 16 * dp,
                                .textColor = lightGrey});
    m_field->isVisible = false;
    m_field->editing.connect(*this, [this](const std::string& text) { onEdit(text); });
    m_field->submitted.connect(*this, [this] { m_field->blur(); });

    auto& clear = add<ActionZoomButton>({.sprite = "btn_close.png",
                                         .height = fieldHeight * dp,
                                         .color = lightGrey,
                                         .x = right + fieldHeight * dp / 2});
    clear.isVisible = false;
    clear.performAction.connect(*this, [this] {
        // Emptied before cleared is emitted, so that listeners find no old text; the keyboard
        // stays for the next search.
        reset(false);
        cleared.emit();
        m_field->focus();
    });
    m_clearButton = &clear;
}

void SearchGroup::reset(bool dismissKeyboard) {
    m_field->setText({});
    m_clearButton->isVisible = false;
    if (dismissKeyboard)
        m_field->blur();
}

void SearchGroup::onEdit(const std::string& text) {
    if (trim(text).empty()) {
        // Blanks alone count as empty and are wiped, without edited being emitted.
        reset(false);
        return;
    }
    m_clearButton->isVisible = true;
    edited.emit(text);
}

} // namespace virelle
