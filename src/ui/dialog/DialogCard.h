#pragma once

#include "ui/widget/Visual.h"

namespace virelle {

class PopupBg;

/// The frame of a message box with its title, body and row of buttons. It widens until a long text
/// fits, and never outgrows the screen.
class DialogCard : public Group {
public:
    struct Options {
        std::string title;
        Visual titleObject;
        std::string body;
        Visual bodyObject;
        std::optional<double> width;
        /// Between the body and the buttons, in dp, beyond the usual room.
        double extraHeight = 0;
    };

    explicit DialogCard(const Options& options);

    /// Sizes the card and places all on it. The buttons are its children, from left to right.
    void layOut(const std::vector<DisplayObject*>& leftButtons,
                const std::vector<DisplayObject*>& rightButtons);
    PopupBg& frame() const { return m_frame; }

private:
    double heightAt(double width);
    void placeTexts(const Bounds& card);

    PopupBg& m_frame;
    DisplayObject* m_title = nullptr;
    DisplayObject* m_body = nullptr;
    /// Those of the two that wrap anew when the card widens.
    std::vector<Text*> m_wrapped;
    bool m_canWiden;
    double m_extraHeight;
};

} // namespace virelle
