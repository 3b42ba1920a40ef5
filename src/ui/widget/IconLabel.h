#pragma once

#include "ui/widget/Visual.h"

namespace virelle {

/// An icon with a text to its right, the pair centred on the origin. Either may be left out.
class IconLabel : public Group {
public:
    struct Options {
        Visual icon;
        Text::Options label;
        double gap = 0;
    };

    explicit IconLabel(const Options& options);

    /// Null when there is none.
    DisplayObject* icon() const { return m_icon; }
    Text& label() const { return m_label; }
    /// Centres the pair again.
    void setText(std::string text);

private:
    DisplayObject* m_icon;
    Text& m_label;
    double m_gap;
};

} // namespace virelle
