/*
 * Moves a wrapped text up through a box one line high. The constructor wraps the text if it is too
 * wide, sizes the box from the resulting lines and starts the first scroll. Each finished scroll
 * advances m_currentLine and starts another, until the last line, where the signal fires instead.
 */
#include "ui/text/ScollText.h"

#include "engine/Runtime.h"

namespace virelle {

namespace {

constexpr Milliseconds readingTime = 2000ms;
constexpr Milliseconds scrollTime = 500ms;

} // namespace

ScollText::ScollText(const Options& options)
    : Container(Container::Options{}), m_content(add<Text>(options.textOptions())) {
    if (m_content.width() > options.boxWidth()) {
        TextStyle wrapped = m_content.style();
        wrapped.width = options.boxWidth();
        m_content.setStyle(wrapped);
    }
    setSize({options.boxWidth(), m_content.height() / m_content.layout().lineCount()});
    m_content.anchorY = 0;
    m_content.y = -height() / 2;
    startTransition();
}

void ScollText::startTransition() {
    stopTransition();
    // A text of one line ends here, without the signal.
    if (isOnLastLine())
        return;
    const auto goOn = [this] {
        ++m_currentLine;
        if (isOnLastLine())
            onTransitionComplete.emit();
        else
            startTransition();
    };
    m_scroll = transitions().to(m_content, {.y = -height() / 2 - (m_currentLine + 1) * height(),
                                            .time = scrollTime,
                                            .delay = readingTime,
                                            .easing = Easing::InOutQuad,
                                            .onComplete = goOn});
}

} // namespace virelle
