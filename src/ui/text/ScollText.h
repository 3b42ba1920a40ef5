#pragma once

#include "engine/display/Container.h"
#include "engine/time/Transitions.h"
#include "ui/text/TextBoxOptions.h"

namespace virelle {

/// Shows a long text one line at a time, and scrolls it up line by line to the last.
class ScollText : public Container {
public:
    using Options = TextBoxOptions;

    explicit ScollText(const Options& options);

    /// The last line has come into view.
    Signal<> onTransitionComplete;

    Text& content() const { return m_content; }
    /// Schedules the next scroll, if a line is left.
    void startTransition();
    void stopTransition() { m_scroll.cancel(); }

private:
    bool isOnLastLine() const { return m_currentLine + 1 >= m_content.layout().lineCount(); }

    Text& m_content;
    int m_currentLine = 0;
    Transition m_scroll;
};

} // namespace virelle
