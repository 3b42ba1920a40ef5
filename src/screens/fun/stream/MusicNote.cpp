/*
 * Draws one note on its way down a string: a head with label and highlight, and a tail if the note
 * has length. Place sets position, size and tail from the distance still to go. Start lights the
 * head and sends out ripples, which a timer adds and each frame spreads. Finish stops both and
 * fades the note out before it removes itself.
 */
#include "screens/fun/stream/MusicNote.h"

#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "engine/time/Timers.h"
#include "engine/time/Transitions.h"
#include "ui/sprite/Sprite.h"

#include <algorithm>

namespace virelle {

namespace {

// Indexed by string; at() throws for an index above 3.
constexpr std::array colors{"violet", "cyan", "green", "orange"};

// Shares of the head's full width.
constexpr double labelHeight = 0.36;
constexpr double labelWidth = 0.68;
constexpr double rippleWidth = 1.3;

// The head's scale at the far end of the line; it grows to 1 at the check point.
constexpr double sizeAtTheNut = 0.5;
constexpr double tailThickness = 0.95;

constexpr Milliseconds rippleInterval = 180ms;
constexpr double rippleFadePerFrame = 0.95;
constexpr double rippleGrowthPerFrame = 1.02;
// From full alpha, 0.95 a frame falls below this after 77 frames, when the ripple has grown to
// about 4.6 times its size.
constexpr double faintestRipple = 0.02;

constexpr Milliseconds tailFadeTime = 200ms;
constexpr Milliseconds fadeTime = 400ms;

std::string spriteName(std::size_t string, const char* suffix) {
    return std::string(colors.at(string)) + suffix;
}

DisplayObject* addTail(Group& note, const MusicNote::Options& options) {
    if (options.tailLength <= 0)
        return nullptr;
    // Anchored at its start, so that scaling in x stretches it away from the head.
    auto& tail = note.add<Sprite>({.name = spriteName(options.string, "_tail.png"), .anchorX = 0});
    tail.rotation = options.line.rotation();
    return &tail;
}

} // namespace

MusicNote::MusicNote(const Options& options)
    : m_options(options), m_tail(addTail(*this, options)), m_head(add<Group>()),
      m_highlight(m_head.add<Sprite>("notes_highlight.png")) {
    auto& face = m_head.add<Sprite>(
        {.name = spriteName(options.string, ".png"), .width = options.fullWidth});
    face.rotation = options.direction == BowDirection::Forward ? 0 : 180;
    // The face was fitted to fullWidth; the highlight takes the same scale to match it.
    m_highlight.setScale(face.xScale);
    m_highlight.isVisible = false;
    // It was added before the face and would otherwise lie behind it.
    m_highlight.toFront();
    m_label = &m_head.add<Text>({.font = Font::SystemBold,
                                 .fontSize = labelHeight * options.fullWidth,
                                 .color = Color::black(),
                                 .maxWidth = labelWidth * options.fullWidth});
    // Halfway between the line's angle and 90 degrees: a line at 70 puts the label at 80.
    m_label->rotation = (90 + options.line.rotation()) / 2;
    m_ripples = &m_head.add<Group>();
}

void MusicNote::place(double lead) {
    // A note past the check point has a negative lead; its head stays there while the tail runs
    // out.
    const double distance = std::max(0.0, lead);
    setPosition(m_options.line.pointAt(distance));
    // Halfway along the line the size is 1 - 0.5 * 0.5 = 0.75.
    const double size = 1 - (1 - sizeAtTheNut) * distance / m_options.line.length();
    m_head.setScale(size);
    if (m_tail)
        placeTail(lead, tailThickness * size * m_highlight.yScale);
}

// The tail is fitted to what shows of it between nut and check point: a slanted clip would cost an
// off-screen pass in every frame.
void MusicNote::placeTail(double lead, double thickness) {
    // On a line of 400, a tail of 100 at lead 350 ends at 400 and shows 50. At lead -30 it ends at
    // 70 and shows 70, and at -100 nothing is left.
    const double end = std::min(lead + m_options.tailLength, m_options.line.length());
    const double shownLength = end - std::max(0.0, lead);
    m_tail->isVisible = shownLength > 0;
    m_tail->xScale = shownLength / m_tail->width();
    m_tail->yScale = thickness;
}

void MusicNote::setLabel(const std::string& name, bool isMirrored) {
    m_label->setText(name);
    m_label->xScale = isMirrored ? -1 : 1;
}

void MusicNote::start() {
    m_highlight.isVisible = true;
    addRipple();
    // The timer and the frame listener share m_rippling, so that finish can end both with one
    // reset.
    timers().every(rippleInterval, m_rippling, [this] { addRipple(); });
    runtime().enterFrame.connect(m_rippling, [this](const FrameEvent&) { spreadRipples(); });
}

void MusicNote::finish() {
    m_rippling.reset();
    if (m_tail)
        transitions().to(*m_tail, {.alpha = 0, .time = tailFadeTime});
    // The note is removed only when the fade is over, so the shorter tail fade has time to end.
    transitions().to(*this, {.alpha = 0, .time = fadeTime, .onComplete = [this] { removeSelf(); }});
}

void MusicNote::onEnded(Action done) {
    transitions().to(*m_ripples, {.alpha = 0, .time = fadeTime, .onComplete = std::move(done)});
}

void MusicNote::addRipple() {
    m_ripples->add<Sprite>({.name = spriteName(m_options.string, "_effect.png"),
                            .width = rippleWidth * m_options.fullWidth});
}

void MusicNote::spreadRipples() {
    for (std::size_t index = 0; index < m_ripples->numChildren(); ++index) {
        DisplayObject& ripple = m_ripples->child(index);
        ripple.alpha *= rippleFadePerFrame;
        ripple.scale(rippleGrowthPerFrame, rippleGrowthPerFrame);
    }
    // Ripples are added at the end, so the first child is the oldest and faintest. It is removed
    // after the loop, as removal inside would shift the indices.
    if (m_ripples->numChildren() > 0 && m_ripples->child(0).alpha < faintestRipple)
        m_ripples->child(0).removeSelf();
}

} // namespace virelle
