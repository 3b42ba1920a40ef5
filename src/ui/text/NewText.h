#pragma once

#include "engine/display/Container.h"
#include "engine/time/Transitions.h"
#include "ui/text/TextBoxOptions.h"

namespace virelle {

/// One line of text in a box of fixed width. A text that is too wide glides slowly back and forth,
/// so that its start and its end are read in turn.
class NewText : public Container {
public:
    using Options = TextBoxOptions;

    /// A text that fits is centred.
    explicit NewText(const Options& options);

    /// After each glide.
    Signal<> onTransitionComplete;

    Text& content() const { return m_content; }
    /// The alignment holds only for a text that fits.
    void setText(std::string text, TextAlign alignment = TextAlign::Center);
    /// For a text that was changed directly on `content()`; call `startTransition` afterwards.
    void refreshAlign();
    void startTransition();
    void stopTransition() { m_glide.cancel(); }

private:
    double halfOverflow() const { return (m_content.width() - width()) / 2; }

    Text& m_content;
    /// The x at which the start of the text is in view. It glides between this and its negative.
    double m_leftTarget = 0;
    int m_transitionCount = 0;
    Transition m_glide;
};

} // namespace virelle
