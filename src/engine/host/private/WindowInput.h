#pragma once

#include "engine/graphics/Geometry.h"
#include "engine/input/TouchEvent.h"

#include <QTransform>

#include <set>

class QEvent;
class QInputMethodEvent;
class QInputMethodQueryEvent;
class QKeyEvent;
class QMouseEvent;
class QTouchEvent;
class QWheelEvent;

namespace virelle {

class TextInput;

/// Turns a window's mouse, touch, key and input-method events into the runtime's.
class WindowInput {
public:
    /// From the window's coordinates to the content's.
    QTransform toContent;

    /// Says whether the event was one of input.
    bool handle(QEvent& event);
    /// Tells the input method when a text field has taken or lost the keyboard, or its caret moved.
    void updateInputMethod();

private:
    void onMouse(const QMouseEvent& event);
    void onTouch(const QTouchEvent& event);
    void feed(TouchPhase phase, TouchId id, QPointF position);
    void onWheel(const QWheelEvent& event);
    void onKey(const QKeyEvent& event);
    void onInputMethod(const QInputMethodEvent& event);
    void answer(QInputMethodQueryEvent& query) const;
    void liftAllFingers();
    Point inContent(QPointF position) const;

    std::set<TouchId> m_fingers;
    /// Only compared, never followed.
    const TextInput* m_announcedInput = nullptr;
    Bounds m_announcedCaret;
};

} // namespace virelle
