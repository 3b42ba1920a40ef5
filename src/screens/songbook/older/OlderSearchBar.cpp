/*
 * Lays out a text field between two buttons and turns its events into two signals. Typing goes out
 * as edited and also shows or hides the clear button, while that button empties the field and
 * emits cleared. The magnifier, submitting and the end of editing all just take the keyboard away.
 */
#include "screens/songbook/older/OlderSearchBar.h"

#include "core/Device.h"
#include "engine/views/InputField.h"
#include "ui/button/ActionZoomButton.h"

namespace virelle {

namespace {

constexpr double wellInset = 4; // dp

} // namespace

OlderSearchBar::OlderSearchBar(double width, double height) {
    add<Sprite>({.name = "search_bkg.png", .width = width, .height = height});
    // Leaves a square of the bar's height at each end for a button: 300 by 38 gives a well 224
    // wide.
    const double wellWidth = width - 2 * height;
    add<Sprite>(
        {.name = "search_rect.png", .width = wellWidth, .height = height - 2 * wellInset * dp});
    m_field = &add<InputField>({.width = wellWidth - 2 * wellInset * dp,
                                .height = height,
                                .placeholder = "Search for songs",
                                .fontSize = 16 * dp,
                                .textColor = Color::white()});
    const double buttonHeight = 0.6 * height;
    auto& icon = add<ActionZoomButton>(
        {.sprite = "search_icon.png", .height = buttonHeight, .x = (height - width) / 2});
    icon.performAction.connect(*this, [this] { dismissKeyboard(); });
    m_clear = &add<ActionZoomButton>(
        {.sprite = "search_close.png", .height = buttonHeight, .x = (width - height) / 2});
    m_clear->isVisible = false;
    m_clear->performAction.connect(*this, [this] {
        // The button is hidden here directly, so this does not depend on whether setText reports
        // an edit.
        m_field->setText({});
        m_clear->isVisible = false;
        cleared.emit();
        dismissKeyboard();
    });

    m_field->editing.connect(*this, [this](const std::string& text) {
        m_clear->isVisible = !text.empty();
        edited.emit(text);
    });
    m_field->submitted.connect(*this, [this] { dismissKeyboard(); });
    m_field->ended.connect(*this, [this] { dismissKeyboard(); });
}

void OlderSearchBar::dismissKeyboard() {
    m_field->blur();
}

} // namespace virelle
