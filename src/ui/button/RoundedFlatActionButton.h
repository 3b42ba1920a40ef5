#pragma once

#include "ui/button/Button.h"

namespace virelle {

/// A rounded, outlined button that fills while it is pressed.
class RoundedFlatActionButton : public Button {
public:
    struct Options {
        double width = 0;
        double height = 0;
        /// Of the outline and the text.
        Color color;
        Color activeBackgroundColor;
        std::string text;
        Font font = Font::System;
        /// 16 dp by default.
        std::optional<double> fontSize;
    };

    explicit RoundedFlatActionButton(const Options& options);

    Signal<> performAction;

protected:
    void onTouchIn(const TouchEvent& event) override;
    void onTouchOut(const TouchEvent& event) override;
    bool perform(const TouchEvent& event) override;

private:
    DisplayObject& m_activeBackground;
};

} // namespace virelle
