#pragma once

#include "core/language/StringKey.h"
#include "engine/base/Callback.h"
#include "engine/base/Handle.h"

#include <optional>
#include <string>
#include <vector>

namespace virelle {

class ActivityIndicator;
class AndroidDialog;
class Ui;

/// Opens the app's message boxes and its one activity indicator, above everything on the stage.
///
///     ui.dialog.ask(StringKey::TITLE_NOTICE, question, *this,
///                   [this](bool isYes) { if (isYes) deleteRecord(); });
///
/// For a body that is not a text, or a box that stays open, add an AndroidDialog to the stage.
class Dialog {
public:
    struct Message {
        /// Empty for none.
        std::string title;
        std::string body;
        /// From left to right.
        std::vector<std::string> buttons;
        /// The positions of the buttons that stand at the left edge, apart from the others.
        std::vector<std::size_t> leftSideIndex;
        /// The width to start from, in place of 320 dp.
        std::optional<double> width;
    };

    explicit Dialog(Ui& ui);

    void show(const Message& message);
    /// The listener hears the pressed button's position, from 0, once the box has closed. The back
    /// key closes it without a word.
    void show(const Message& message, const Owner& owner,
              std::function<void(std::size_t)> listener);
    /// A message with an OK button.
    void tell(StringKey title, const std::string& body);
    /// A question with the buttons No and Yes. The back key closes it without an answer.
    void ask(StringKey title, const std::string& body, const Owner& owner,
             std::function<void(bool isYes)> listener);
    /// Closes the newest box that `show` opened and that is still open.
    void removeDialog();

    /// A system alert, of up to three buttons. It always answers: with the pressed button's
    /// position, or with nothing when the back key dismissed it.
    void showAlert(const Message& message, const Owner& owner,
                   std::function<void(std::optional<std::size_t>)> listener);
    void showAlert(const Message& message);

    /// Blocks every touch and the back key until it is hidden. While it is up, the text stays.
    /// With `onCancel`, a button and the back key hide it and call that.
    void showActivityIndicator(const std::string& text = {}, Callback<> onCancel = {});
    void hideActivityIndicator();
    /// Gives the wait up, as the indicator's button would. Nothing for a wait with no way out.
    void cancelActivityIndicator();
    bool indicatorInFocus() const;

private:
    AndroidDialog& open(const Message& message);

    Ui& m_ui;
    std::vector<Handle<AndroidDialog>> m_dialogs;
    Handle<ActivityIndicator> m_indicator;
};

} // namespace virelle
