/*
 * Creates message boxes on the stage and reuses one activity indicator. Both kinds of box come
 * from open, but only those from show are remembered in m_dialogs, newest last, for removeDialog.
 * Handles are kept because a box removes itself after hiding.
 */
#include "ui/dialog/Dialog.h"

#include "engine/Runtime.h"
#include "ui/Ui.h"
#include "ui/dialog/ActivityIndicator.h"
#include "ui/dialog/AndroidDialog.h"

namespace virelle {

namespace {

constexpr std::size_t maxAlertButtons = 3;

// A box that is still closing counts as closed too.
bool isClosed(const Handle<AndroidDialog>& box) {
    return !box || !box->showState();
}

} // namespace

Dialog::Dialog(Ui& ui) : m_ui(ui) {}

void Dialog::show(const Message& message) {
    show(message, m_ui, [](std::size_t) {});
}

void Dialog::show(const Message& message, const Owner& owner,
                  std::function<void(std::size_t)> listener) {
    auto& box = open(message);
    box.clicked.connect(owner, std::move(listener));
    // Prunes here as well as in removeDialog, so the list does not grow with each message.
    std::erase_if(m_dialogs, isClosed);
    m_dialogs.emplace_back(box);
}

void Dialog::tell(StringKey title, const std::string& body) {
    show({.title = m_ui.getString(title),
          .body = body,
          .buttons = {m_ui.getString(StringKey::OPTION_OK)}});
}

void Dialog::ask(StringKey title, const std::string& body, const Owner& owner,
                 std::function<void(bool)> listener) {
    const Message question{
        .title = m_ui.getString(title),
        .body = body,
        .buttons = {m_ui.getString(StringKey::OPTION_NO), m_ui.getString(StringKey::OPTION_YES)}};
    // No stands at position 0 and Yes at 1, so this test depends on the order of the buttons
    // above.
    show(question, owner,
         [listener = std::move(listener)](std::size_t button) { listener(button == 1); });
}

void Dialog::removeDialog() {
    std::erase_if(m_dialogs, isClosed);
    // Hides without a callback, so the listener of that box hears nothing.
    if (!m_dialogs.empty())
        m_dialogs.back()->hide();
}

void Dialog::showAlert(const Message& message) {
    showAlert(message, m_ui, [](std::optional<std::size_t>) {});
}

void Dialog::showAlert(const Message& message, const Owner& owner,
                       std::function<void(std::optional<std::size_t>)> listener) {
    // Checked before opening, so a refused alert leaves no box behind.
    if (message.buttons.size() > maxAlertButtons)
        throw std::invalid_argument("an alert has at most three buttons");
    auto& box = open(message);
    box.clicked.connect(owner, listener);
    // The listener is copied into both connections, since either signal may bring the answer.
    box.cancelled.connect(owner, [listener] { listener(std::nullopt); });
}

void Dialog::showActivityIndicator(const std::string& text, Callback<> onCancel) {
    // A call while the indicator is up is dropped whole: neither its text nor its onCancel
    // replaces the current one.
    if (indicatorInFocus())
        return;
    if (!m_indicator)
        m_indicator = stage().add<ActivityIndicator>(m_ui);
    m_indicator->setText(text);
    // Hides first, so touches are unblocked by the time onCancel runs.
    const Action cancel = [this, onCancel] {
        hideActivityIndicator();
        onCancel();
    };
    m_indicator->setOnCancel(onCancel ? cancel : Action());
    m_ui.touchBlocker.setDisableTouch(true);
    m_indicator->show();
}

void Dialog::hideActivityIndicator() {
    // Without an indicator on show, the touch blocker is left as it is.
    if (!indicatorInFocus())
        return;
    m_indicator->hide();
    m_ui.touchBlocker.setDisableTouch(false);
}

void Dialog::cancelActivityIndicator() {
    if (indicatorInFocus())
        m_indicator->cancel();
}

bool Dialog::indicatorInFocus() const {
    return m_indicator && m_indicator->showState();
}

AndroidDialog& Dialog::open(const Message& message) {
    auto& box = stage().add<AndroidDialog>(m_ui, {.title = message.title,
                                                  .body = message.body,
                                                  .buttons = message.buttons,
                                                  .leftSideIndex = message.leftSideIndex,
                                                  .width = message.width});
    box.show();
    return box;
}

} // namespace virelle
