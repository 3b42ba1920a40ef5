/*
 * Plays a lesson by driving the real bow with made-up touches while a hand picture follows the
 * same grip. The constructor lifts the instrument, the check points and the bow into the spotlight
 * and starts the first page; its button leads to the second page, whose button ends the lesson.
 * Both pages share one endless swing, which starts from m_grip and is held by m_motion. The touch
 * begins once, moves with each animation step and must be ended in finish().
 */
#include "screens/fun/tutorial/BowingTutorial.h"

#include "core/language/Localizer.h"
#include "engine/Runtime.h"
#include "screens/fun/assistants/AssistantUnit.h"
#include "screens/fun/result/RewardButton.h"
#include "screens/instrument/ViolinArcher.h"
#include "screens/instrument/ViolinStage.h"
#include "ui/Ui.h"

namespace virelle {

namespace {

// In design units.
constexpr double handRadius = 720;
constexpr double strokeStep = 100;
constexpr double arrowBeyondHand = 240;

// The same unit as a picture's rotation, as showArrow() uses a grip's angle for both.
constexpr double crossingStep = 8.4;
constexpr Milliseconds moveTime = 500ms;
constexpr Milliseconds restTime = 1000ms;

} // namespace

BowingTutorial::BowingTutorial(Ui& ui, ViolinStage& stage, DisplayObject& checkPoints)
    : m_ui(ui), m_bow(stage.bow()) {
    for (DisplayObject* part : stage.instrument())
        lift(*part);
    lift(checkPoints);
    lift(m_bow);
    // Stays set for the whole lesson; finish() clears it.
    m_bow.inTutorial = true;

    // The hand and the arrow share the bow's frame, and with it its mirroring.
    m_pointers = &m_bow.parent()->add<Group>();
    m_pointers->setPosition(m_bow.position());
    m_hand = &m_pointers->add<Sprite>({.name = "hand.png", .anchorX = 0.4, .anchorY = 0.05});
    showCrossing();
}

void BowingTutorial::showPage(StringKey description, StringKey button, Action onButton) {
    if (m_page)
        m_page->removeSelf();
    m_page = add<Group>();
    const double unit = assistantUnit();
    const double screenWidth = device().nativeWidth;
    const bool isMirrored = m_bow.parent()->xScale < 0;
    // The text is 0.4 of the screen wide, so on a screen of 1000 it runs from 470 to 870, or from
    // 130 to 530 when mirrored: the two places mirror each other.
    m_page->setPosition({(isMirrored ? 0.13 : 0.47) * screenWidth, 20 * unit});

    const Font font = m_ui.localizer.getFontConfig().regular;
    const auto& text = m_page->add<Text>({.text = m_ui.getString(description),
                                          .font = font,
                                          .fontSize = 18 * unit,
                                          .anchorX = 0,
                                          .anchorY = 0,
                                          .width = 0.4 * screenWidth});
    auto& next = m_page->add<RewardButton>(
        {.label = m_ui.getString(button), .size = {150 * unit, 42 * unit}, .isPrimary = true});
    // Lines the button's left edge up with the text and leaves a gap of 15 units below it, however
    // many lines the translation takes.
    next.setPosition({next.width() / 2, text.height() + 15 * unit + next.height() / 2});
    next.performAction.connect(*this, std::move(onButton));
}

void BowingTutorial::showCrossing() {
    showPage(StringKey::PLAYFUN_TUT1_DESCRIPTION, StringKey::BUTTON_NEXT,
             [this] { showStrokes(); });
    const double radius = handRadius * deviceScale;
    // Must come before the swing: it begins the touch that the later moves continue, and it sets
    // the grip from which the swing starts.
    moveHand({radius, 0}, TouchPhase::Began);
    // Halfway along the path: with four strings the hand goes from 0 to -25.2, and the arrow
    // stands at -12.6.
    showArrow("arrow_up.png", {radius + arrowBeyondHand * deviceScale, -1.5 * crossingStep});
    swing({.angle = -crossingStep}, violinStringCount - 1, 0, 0ms);
}

void BowingTutorial::showStrokes() {
    showPage(StringKey::PLAYFUN_TUT2_DESCRIPTION, StringKey::BUTTON_OK_GOT_IT,
             [this] { finish(); });
    showArrow("arrow_left.png", {m_grip.radius + arrowBeyondHand * deviceScale, m_grip.angle});
    // Stops the tilting, which would otherwise go on moving the hand along with the strokes. The
    // new swing starts from wherever the hand was.
    m_motion.reset();
    swing({.radius = -strokeStep * deviceScale}, 2, 0, restTime);
}

void BowingTutorial::finish() {
    // No further move may follow the end of the touch.
    m_motion.reset();
    // A bow that still counted as held would keep the song from ending.
    moveHand(m_grip, TouchPhase::Ended);
    m_bow.inTutorial = false;
    close();
    finished.emit();
}

// Each call makes one move and its completion calls the next. With a stepCount of 3, moves 0 to 2
// go forward, 3 to 5 go back, and 6 goes forward again.
void BowingTutorial::swing(Grip step, int stepCount, int movesMade, Milliseconds delay) {
    const bool isGoingBack = movesMade / stepCount % 2 == 1;
    const double sign = isGoingBack ? -1 : 1;
    // The negative scale flips the arrow for the way back, along the axis in which the hand moves.
    const double arrowScale = sign * device().resourceScale;
    (step.angle != 0 ? m_arrow->yScale : m_arrow->xScale) = arrowScale;

    // The start is captured once, because moveHand() changes m_grip on every step and the shares
    // would otherwise add up.
    const auto move = [this, from = m_grip, step](double share) {
        moveHand({from.radius + share * step.radius, from.angle + share * step.angle});
    };
    const auto goOn = [=, this] { swing(step, stepCount, movesMade + 1, restTime); };
    transitions().animate(m_motion, {.to = sign,
                                     .time = moveTime,
                                     .delay = delay,
                                     .easing = Easing::InQuad,
                                     .onStep = move,
                                     .onComplete = goOn});
}

void BowingTutorial::moveHand(Grip grip, TouchPhase phase) {
    m_grip = grip;
    m_hand->setPosition(ViolinArcher::pointAt(grip.radius, grip.angle));
    // The hand's place is in the bow's own frame, while a touch comes in content coordinates. The
    // conversion also takes in the mirroring.
    const Point finger = m_bow.localToContent(m_hand->position());
    m_bow.onTouch({.phase = phase, .x = finger.x, .y = finger.y, .skipFocus = true});
}

void BowingTutorial::showArrow(const std::string& sprite, Grip place) {
    if (m_arrow)
        m_arrow->removeSelf();
    m_arrow = m_pointers->add<Sprite>(sprite);
    // Keeps the arrow on narrow screens: with a width of 1000, a radius of 1100 becomes 920.
    const double radius = std::min(place.radius, 0.92 * device().nativeWidth);
    m_arrow->setPosition(ViolinArcher::pointAt(radius, place.angle));
    m_arrow->rotation = place.angle;
}

} // namespace virelle
