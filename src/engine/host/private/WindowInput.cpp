/*
 * Sorts a window's events by type and passes them to the runtime as touches, wheel turns, keys and
 * text. The mouse and the touch screen share one path, which drops whatever does not belong to a
 * finger that is down. Positions go through toContent, so it must match the way the stage is shown
 * when an event arrives. In the other direction, updateInputMethod() tells the input method that
 * the focus or the caret has changed, and the queries that this brings are answered from the
 * focused field.
 */
#include "engine/host/private/WindowInput.h"

#include "engine/Runtime.h"
#include "engine/graphics/private/QtGeometry.h"
#include "engine/input/Keyboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>

namespace virelle {

namespace {

/// The fingers of a touch screen follow it.
constexpr TouchId mouseFinger = 0;
// Qt counts a wheel's turn in eighths of a degree, and a usual notch is 15 degrees: 15 * 8 = 120.
constexpr double wheelNotch = 120;
constexpr double screensPerNotch = 0.15;

Key keyOf(const QKeyEvent& event) {
    // Tested before the switch, which looks at the key without its modifiers and would answer
    // Other for the letter.
    if (event.matches(QKeySequence::SelectAll))
        return Key::SelectAll;
    switch (event.key()) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return Key::Back;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    case Qt::Key_Backspace:
        return Key::Backspace;
    case Qt::Key_Delete:
        return Key::Delete;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Home:
        return Key::Home;
    case Qt::Key_End:
        return Key::End;
    default:
        return Key::Other;
    }
}

// Shortcuts such as Ctrl+C arrive with a control character as their text. It is stripped here, and
// when nothing remains nothing is fed.
void type(QString text) {
    text.removeIf([](QChar character) { return character.category() == QChar::Other_Control; });
    if (!text.isEmpty())
        runtime().feedText(text.toStdString());
}

} // namespace

bool WindowInput::handle(QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        onMouse(static_cast<QMouseEvent&>(event));
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        onTouch(static_cast<QTouchEvent&>(event));
        break;
    case QEvent::TouchCancel:
    // A window without the focus may not hear of the release, so the fingers are lifted now rather
    // than left hanging.
    case QEvent::FocusOut:
        liftAllFingers();
        break;
    case QEvent::Wheel:
        onWheel(static_cast<QWheelEvent&>(event));
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        onKey(static_cast<QKeyEvent&>(event));
        break;
    case QEvent::InputMethod:
        onInputMethod(static_cast<QInputMethodEvent&>(event));
        break;
    case QEvent::InputMethodQuery:
        answer(static_cast<QInputMethodQueryEvent&>(event));
        break;
    default:
        return false;
    }
    // Qt can make mouse events out of a touch that nobody accepts.
    event.accept();
    return true;
}

void WindowInput::updateInputMethod() {
    const TextInput* input = keyboard().focus();
    const Bounds caret = input ? input->caretBounds() : Bounds();
    QInputMethod& method = *QGuiApplication::inputMethod();
    // Both checks store the new value as they compare, so a call without a change costs the input
    // method nothing. The reset drops what was being composed for the former field.
    if (std::exchange(m_announcedInput, input) != input) {
        method.reset();
        method.update(Qt::ImQueryAll);
        method.setVisible(input != nullptr);
    }
    if (std::exchange(m_announcedCaret, caret) != caret)
        method.update(Qt::ImCursorRectangle);
}

void WindowInput::onMouse(const QMouseEvent& event) {
    // The desktop may report a finger a second time, as the mouse.
    if (event.deviceType() == QInputDevice::DeviceType::TouchScreen)
        return;
    // Moves are passed on with no button held too, and feed() drops them unless the left button
    // has put the finger down.
    if (event.type() == QEvent::MouseMove)
        feed(TouchPhase::Moved, mouseFinger, event.position());
    else if (event.button() == Qt::LeftButton)
        feed(event.isBeginEvent() ? TouchPhase::Began : TouchPhase::Ended, mouseFinger,
             event.position());
}

void WindowInput::onTouch(const QTouchEvent& event) {
    for (const QEventPoint& point : event.points()) {
        // Point 0 becomes finger 1 and point 1 finger 2, so no touch is mistaken for the mouse.
        const TouchId id = mouseFinger + 1 + point.id();
        if (point.state() == QEventPoint::Pressed)
            feed(TouchPhase::Began, id, point.position());
        else if (point.state() == QEventPoint::Updated)
            feed(TouchPhase::Moved, id, point.position());
        else if (point.state() == QEventPoint::Released)
            feed(TouchPhase::Ended, id, point.position());
    }
}

/// Leaves out what does not come from a finger that is down: hovering, above all.
void WindowInput::feed(TouchPhase phase, TouchId id, QPointF position) {
    if (phase == TouchPhase::Began)
        m_fingers.insert(id);
    // After liftAllFingers() this also drops the remaining moves and the release of a finger that
    // is still held, until it is pressed anew.
    if (!m_fingers.contains(id))
        return;
    if (phase == TouchPhase::Ended)
        m_fingers.erase(id);
    runtime().feedTouch(phase, id, inContent(position));
}

void WindowInput::onWheel(const QWheelEvent& event) {
    const QPoint turn = event.angleDelta();
    // With content 1000 units high, 1000 * 0.15 / 120 is 1.25, so a notch of 120 moves it by 150
    // units.
    const double unit = runtime().contentSize().height * screensPerNotch / wheelNotch;
    runtime().feedWheel(inContent(event.position()), {turn.x() * unit, turn.y() * unit});
}

void WindowInput::onKey(const QKeyEvent& event) {
    const bool isDown = event.type() == QEvent::KeyPress;
    const Key key = keyOf(event);
    // Holding the back key must not close one popup after another.
    if (event.isAutoRepeat() && (key == Key::Back || key == Key::Enter))
        return;
    // simplified() turns line breaks and runs of blanks into single spaces. Without it type()
    // would strip a line break and join the words on both sides.
    if (isDown && event.matches(QKeySequence::Paste))
        type(QGuiApplication::clipboard()->text().simplified());
    else if (isDown && key == Key::Other && !event.text().isEmpty())
        type(event.text());
    else
        runtime().feedKey({key, isDown ? KeyPhase::Down : KeyPhase::Up});
}

void WindowInput::onInputMethod(const QInputMethodEvent& event) {
    // The committed text goes in before the new composition. The field is looked up afterwards,
    // since that text may have moved the focus. An empty composition is passed on too, to clear
    // the previous one.
    type(event.commitString());
    if (TextInput* input = keyboard().focus())
        runtime().dispatch([&] { input->setComposition(event.preeditString().toStdString()); });
}

void WindowInput::answer(QInputMethodQueryEvent& query) const {
    const TextInput* input = keyboard().focus();
    query.setValue(Qt::ImEnabled, input != nullptr);
    // The caret is known in content coordinates and Qt wants the window's, hence the inverse.
    // Without a field just ImEnabled is answered, with false.
    if (input)
        query.setValue(Qt::ImCursorRectangle,
                       toContent.inverted().mapRect(toQt(input->caretBounds())));
}

void WindowInput::liftAllFingers() {
    m_fingers.clear();
    runtime().cancelTouches();
}

Point WindowInput::inContent(QPointF position) const {
    const QPointF mapped = toContent.map(position);
    return {mapped.x(), mapped.y()};
}

} // namespace virelle
