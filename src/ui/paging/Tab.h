#pragma once

#include "engine/base/Callback.h"
#include "ui/widget/Visual.h"

namespace virelle {

struct TabColors {
    Color normal;
    Color selected;
};

/// Describes one tab. It needs a label, an object or both.
struct TabButton {
    std::string label;
    double labelXOffset = 0;
    double labelYOffset = 0;
    /// These three override those of the bar.
    std::optional<Font> font;
    std::optional<double> fontSize;
    std::optional<TabColors> labelColor;
    /// Shown after the label.
    Visual object;
    /// Run in place of the bar's signal. Such a tab has no page.
    Action onTouch;
    /// The tab acts, but never becomes the selected one.
    bool preventIndicator = false;
};

/// One tab of a TabBar, centred on its origin. It darkens under a finger without taking the touch.
class Tab : public Group {
public:
    /// With no `fixedWidth` the tab takes its width from its label. The description's overrides
    /// must all be filled in.
    Tab(const TabButton& button, std::optional<double> fixedWidth, double height);

    void setIsSelected(bool isSelected);

    Bounds localBounds() const override { return Bounds::centred(m_size); }

private:
    TabColors m_colors;
    Handle<Text> m_label;
    Size m_size;
};

} // namespace virelle
