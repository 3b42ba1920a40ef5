#pragma once

#include "ui/ThemeData.h"
#include "ui/button/Button.h"

namespace virelle {

class Circle;

/// A borderless button whose background shows only while it is pressed or marked. It carries a
/// text or any other object, and acts at the release.
///
///     auto& ok = row.add<FlatButton>({.text = "OK", .textColor = blue, .pressEffect = true});
///     ok.performAction.connect(*this, [this] { hide(); });
class FlatButton : public Button {
public:
    struct Options {
        std::optional<std::string> text;
        /// Shown when there is no text.
        Visual object;
        /// In place of the object's width, and required without one. A text button ignores it.
        std::optional<double> width;
        /// 36 dp by default.
        std::optional<double> height;
        /// On each side of a text (16 dp by default), but once in all for an object.
        std::optional<double> padding;
        double labelXOffset = 0;
        double labelYOffset = 0;
        Font font = Font::System;
        /// 14 dp by default.
        std::optional<double> fontSize;
        Color textColor = Color::grey(0.1);
        Color backgroundColor;
        double backgroundAlpha = 0;
        Color focusedColor = themeData::buttonOverBackgroundColor;
        /// The opacity of the background while the button is marked.
        double focusedAlpha = 0.28;
        /// The opacity at which a ripple starts.
        double pressedAlpha = 0.28;
        /// A ripple at each press.
        bool pressEffect = false;
        /// Keeps taps from whatever lies under the button.
        bool isTapDisabled = false;
        double x = 0;
        double y = 0;
    };

    explicit FlatButton(const Options& options);

    Signal<> performAction;

    bool isEnabled() const { return m_isEnabled; }
    void setEnabled(bool isEnabled);

    /// Does nothing while a ripple runs, whose end sees to it.
    void setNormalState(Milliseconds time = 0ms);
    void setPressedState();
    /// Disable the button first to mark it as the chosen one of several.
    void setFocusState();
    void setDisabledState();
    void setPressedWithEffect();

protected:
    void onTouchIn(const TouchEvent& event) override;
    void onTouchOut(const TouchEvent& event) override;
    bool perform(const TouchEvent& event) override;

private:
    /// Answers the width that the button needs for it.
    double addLabel();
    void setBackground(Color color, double backgroundAlpha);
    void setTextColor(Color color);

    Options m_options;
    Group& m_clip;
    Rectangle& m_background;
    Circle& m_ripple;
    Handle<Text> m_text;
    Transition m_rippling;
    Transition m_fading;
    bool m_isEnabled = true;
};

} // namespace virelle
