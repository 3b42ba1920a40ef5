#pragma once

#include "ui/popup/Popup.h"

namespace virelle {

/// A message box: an optional title, a body and a row of text buttons.
///
///     auto& box = stage().add<AndroidDialog>(ui, {.bodyObject = form, .buttons = {cancel, send}});
///     box.clicked.connect(*this, [this](std::size_t index) { ... });
///     box.show();
class AndroidDialog : public Popup {
public:
    struct Options {
        std::string title;
        /// In place of the title's text.
        Visual titleObject;
        std::string body;
        Visual bodyObject;
        std::vector<std::string> buttons;
        /// The positions of the buttons that stand at the left edge.
        std::vector<std::size_t> leftSideIndex;
        /// A press is reported at once and leaves the box open.
        bool manualHide = false;
        std::optional<double> width;
        /// The box stays, hidden, after it has closed.
        bool retain = false;
        bool pressEffect = false;
    };

    AndroidDialog(Ui& ui, const Options& options);

    /// With the button's position, from 0, once the box has closed.
    Signal<std::size_t> clicked;
    /// The back key has closed the box.
    Signal<> cancelled;

    bool onKeyEvent() override;
    void removeDialog() { removeSelf(); }

private:
    void press(std::size_t index);

    bool m_manualHide;
};

} // namespace virelle
