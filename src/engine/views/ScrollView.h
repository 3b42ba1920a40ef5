#pragma once

#include "engine/views/Scroller.h"

namespace virelle {

/// Scrolls whatever is put into its `content()`, as far as that reaches.
///
///     auto& help = frame.add<ScrollView>({.left = 0, .top = 48, .width = 480, .height = 300});
///     help.content().add<Text>({.text = advice, .anchorX = 0, .anchorY = 0, .width = 480});
class ScrollView : public Scroller {
public:
    struct Options {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
        ScrollDirection direction = ScrollDirection::Vertical;
        /// Without one, what lies behind the view shows through.
        std::optional<Color> backgroundColor;
        bool isBounceEnabled = true;
        /// Empty room after the last object.
        double endPadding = 0;
    };

    explicit ScrollView(const Options& options);

    using Scroller::content;

private:
    double contentLength() const override;

    bool m_isVertical;
    double m_endPadding;
};

} // namespace virelle
