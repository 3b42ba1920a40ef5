#pragma once

#include "ui/button/ActionZoomButton.h"

namespace virelle {

class IconLabel;

/// An icon and a label on a rounded, raised background. It presses like any zoom button.
class ButtonWithFloatBackground : public ActionZoomButton {
public:
    struct Options {
        std::string label;
        Font font = Font::System;
        /// 16 dp by default, as is the icon's height.
        std::optional<double> fontSize;
        /// A frame name.
        std::string icon;
        std::optional<double> iconHeight;
        /// In place of `icon`. It is never tinted.
        Visual iconObject;
        Color labelColor;
        /// 36 dp by default.
        std::optional<double> height;
        /// By default, what the icon and the label need.
        std::optional<double> width;
        Color bgColor;
    };

    explicit ButtonWithFloatBackground(const Options& options);

    void setBackgroundColor(Color color);
    void setLabelColor(Color color);
    void setLabel(std::string text);

private:
    class Face;
    Face& ownFace() const;
};

} // namespace virelle
