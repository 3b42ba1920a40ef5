#pragma once

#include "ui/button/Button.h"

namespace virelle {

/// The app's standard button: it swells and dims under the finger, and acts once it has settled
/// again, 90 ms after the release.
///
///     auto& close = header.add<ActionZoomButton>({.sprite = "btn_close.png", .height = 42 * dp});
///     close.performAction.connect(*this, [this] { hide(); });
class ActionZoomButton : public Button {
public:
    struct Options {
        /// The usual face: an atlas frame, fitted and tinted like a Sprite by the next three.
        std::string sprite;
        std::optional<double> width;
        std::optional<double> height;
        Color color;
        /// Any other face, in place of `sprite`.
        Visual normal;
        Visual active;
        Visual disabled;
        /// Shrunk to fit the face.
        std::string text;
        Font font = Font::System;
        double fontSize = 20;
        Color textColor;
        std::optional<double> textPadding;
        Visual label;
        /// Shown only while pressed.
        Visual activeLabel;
        double scale = 1;
        double x = 0;
        double y = 0;
        Milliseconds touchDelay = defaultTouchDelay;
    };

    explicit ActionZoomButton(const Options& options);

    Signal<> performAction;
    /// In place of `performAction`, when the button was disabled while it settled.
    Signal<> disableAction;
    /// At the release itself.
    Signal<> startPerform;
    Signal<> touchIn;
    Signal<> touchOut;

    /// Run when the button is pressed while disabled.
    Action disabledSound;
    bool inTutorial = false;

    bool isEnabled() const { return m_isEnabled; }
    /// Without a "disabled" face, a disabled button looks as before.
    void setEnabled(bool isEnabled);
    /// Acts at once, enabled or not.
    void fingerPress() { performAction.emit(); }
    /// Call it after rescaling a button that may have been pressed before.
    void updateScale() { m_restScale = Point{xScale, yScale}; }

    DisplayObject& face() const { return stateObject("normal"); }
    Text* text() const { return m_text.get(); }
    DisplayObject* label() const { return m_label.get(); }
    /// These two add to the centre, and leave the previous text or label there.
    Text& setText(const Text::Options& options);
    DisplayObject& setLabel(const Visual& label);
    /// Changes a label that is a text.
    void setTextLabel(const std::string& text);

protected:
    void onTouchIn(const TouchEvent& event) override;
    void onTouchOut(const TouchEvent& event) override;
    bool perform(const TouchEvent& event) override;

private:
    void addFittedText(const Options& options);
    void showPressed(bool isPressed);
    void animate(double zoom, double toAlpha, Milliseconds time, Action then = {});
    void settle(Action then = {});

    Handle<Text> m_text;
    Handle<DisplayObject> m_label;
    Handle<DisplayObject> m_activeLabel;
    std::optional<Point> m_restScale;
    double m_pressZoom = 1;
    Transition m_animation;
    bool m_isEnabled = true;
    bool m_isPressed = false;
    bool m_isPerforming = false;
};

} // namespace virelle
