/*
 * Builds a note from sprites stacked upwards from its bottom edge, and animates it while it is
 * held. start() follows the engine's frames to turn the glow and shorten a long note's body,
 * stop() ends that, and onScore() fades the parts. A short note has neither body nor top, so the
 * code tests those pointers.
 */
#include "screens/prototype/NewNote.h"

#include "engine/Runtime.h"
#include "screens/prototype/NoteSprites.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr Milliseconds longNote = 800ms;
constexpr double notesAcross = 28;
constexpr double glowWidth = 3.5;
constexpr double glowTurn = 2;
constexpr Milliseconds fadeTime = 500ms;

double noteWidth() {
    return screenBounds().width() / notesAcross;
}

Sprite::Options bottomEdged(const std::string& name) {
    return {.name = name, .width = noteWidth(), .anchorY = 1};
}

} // namespace

NewNote::NewNote(const Options& options)
    : m_options(options),
      m_bottom(add<Sprite>(options.duration >= longNote
                               ? bottomEdged(noteSprites[options.string].bottom)
                               : bottomEdged(noteSprites[options.string].shortNote))),
      m_effect(add<Sprite>({.name = "touch_effect.png", .width = glowWidth * noteWidth()})) {
    if (options.duration >= longNote) {
        // The note's length is the distance it falls in its duration: 1000 ms at 0.3 is 300, and a
        // bottom cap 40 high leaves 260 for the body. The floor of 1 keeps the body's height
        // positive when the cap is longer than that distance.
        const double length = options.duration.count() * options.speed;
        const double capHeight = m_bottom.height() * m_bottom.yScale;
        m_body = &add<Sprite>({.name = noteSprites[options.string].body,
                               .width = noteWidth(),
                               .height = std::max(length - capHeight, 1.0),
                               .anchorY = 1});
        m_body->y = -capHeight;
        m_top = &add<Sprite>(bottomEdged(noteSprites[options.string].top));
        m_top->y = m_body->y - m_body->boundsInParent().height();
        m_effect.y = -capHeight;
    } else {
        m_effect.y = -m_bottom.boundsInParent().height() / 2;
    }
    m_effect.isVisible = false;
    // The glow was added before the body and top, which would otherwise cover it.
    m_effect.toFront();
}

double NewNote::bodyHeight() const {
    return m_body ? m_body->boundsInParent().height() : 0;
}

void NewNote::onScore(Action done) {
    for (Sprite* part : {&m_bottom, m_body, m_top}) {
        if (part)
            transitions().to(*part, {.alpha = 0, .time = fadeTime, .easing = Easing::OutQuad});
    }
    // Both kinds of note have a glow, so `done` hangs on its fade and is passed on once.
    transitions().to(
        m_effect,
        {.alpha = 0, .time = fadeTime, .easing = Easing::OutQuad, .onComplete = std::move(done)});
}

void NewNote::start() {
    m_effect.isVisible = true;
    // Time before the hold must not drain the body.
    m_lastFrame = now();
    m_frames.disconnect();
    m_frames = runtime().enterFrame.connect(*this, [this](const FrameEvent&) {
        enterFrame(now() - std::exchange(m_lastFrame, now()));
    });
}

void NewNote::stop() {
    m_frames.disconnect();
}

void NewNote::enterFrame(Milliseconds elapsed) {
    m_effect.rotation += glowTurn;
    if (!m_body)
        return;
    const double drained = elapsed.count() * m_options.speed;
    // At 0.3 a millisecond, 16 ms takes 4.8 off a body of 260 and leaves 255.2. The body is
    // anchored at its bottom, so it shrinks from above and the top cap comes down with it.
    const double left = std::max(0.0, bodyHeight() - drained);
    m_body->isVisible = left > 0;
    if (left > 0)
        m_body->yScale *= left / bodyHeight();
    m_top->y = m_body->y - left;
}

} // namespace virelle
