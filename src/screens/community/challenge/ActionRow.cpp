/*
 * Sets an icon with its figure and a button side by side, centred as one unit in the column, and
 * moves them in and out. The constructor places both parts where they finally rest and hides the
 * row; flying in then animates towards those places. The widths are measured once, so a longer
 * figure set later does not centre the row again.
 */
#include "screens/community/challenge/ActionRow.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "screens/community/challenge/ChallengeColors.h"
#include "screens/community/challenge/ChallengeLayout.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"
#include "ui/widget/Effects.h"

namespace virelle {

namespace {

// In mdp.
constexpr double iconSize = 20;
constexpr double iconGap = 7;
constexpr double buttonGap = 30;
constexpr Size buttonSize{144, 56};

constexpr Milliseconds moveTime = 300ms;

// Both button states use the same image and size and differ only in tint.
Sprite::Options faceIn(Color color) {
    return {.image = "btn_rounded_float.png",
            .width = buttonSize.width * mdp,
            .height = buttonSize.height * mdp,
            .color = color};
}

} // namespace

ActionRow::ActionRow(const ChallengeLayout& layout, const Options& options)
    : m_columnWidth(layout.columnWidth), m_leftPart(add<Group>()),
      m_icon(m_leftPart.add<Sprite>({.name = options.icon, .height = iconSize * mdp})),
      m_figure(m_leftPart.add<Text>({.text = options.figure,
                                     .font = Font::SystemBold,
                                     .fontSize = 16 * mdp,
                                     .x = (iconSize / 2 + iconGap) * mdp,
                                     .anchorX = 0})),
      m_button(add<ActionZoomButton>({.normal = faceIn(challengeColors::orange),
                                      .disabled = faceIn(challengeColors::disabled),
                                      .text = options.buttonLabel,
                                      .font = Font::SystemBold,
                                      .fontSize = 14 * mdp})) {
    // With an `mdp` of 1, a column of 360 and a left part of 60, the row is 60 + 30 + 144 = 234
    // wide. It runs from 63 to 297, so the button starts at 153, 30 after the left part's end at
    // 123.
    const double rowWidth = m_leftPart.width() + (buttonGap + buttonSize.width) * mdp;
    alignInParent(m_leftPart, {.left = (m_columnWidth - rowWidth) / 2});
    alignInParent(m_button, {.right = (m_columnWidth + rowWidth) / 2});
    y = layout.actionRowY;
    isVisible = false;
}

void ActionRow::flyInButtonGroup(Action done) {
    // Shown before the transitions start, or the flight would go unseen.
    isVisible = true;
    transitions().from(m_leftPart,
                       {.x = -m_leftPart.width(), .time = moveTime, .easing = Easing::OutQuad});
    // Half its width past the column's edge, as x is the button's centre. Both parts take equally
    // long, so `done` hangs on this one alone and runs once.
    transitions().from(m_button, {.x = m_columnWidth + m_button.width() / 2,
                                  .time = moveTime,
                                  .easing = Easing::OutQuad,
                                  .onComplete = std::move(done)});
}

void ActionRow::fadeOutButtonGroup(Action done) {
    effect::fade(*this, 0, moveTime, std::move(done), Easing::OutQuad);
}

} // namespace virelle
