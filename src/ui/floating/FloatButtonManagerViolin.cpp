#include "ui/floating/FloatButtonManagerViolin.h"

#include "core/Device.h"
#include "engine/Runtime.h"

namespace virelle {

namespace {

constexpr double buttonPitch = 65;
constexpr double slideDistance = 15;
constexpr double smallButtonRatio = 0.8;
constexpr Milliseconds slideTime = 300ms;
constexpr Milliseconds actionDelay = 200ms;

} // namespace

FloatButtonManagerViolin::FloatButtonManagerViolin(const Options& options)
    : m_yDirection(options.yDirection), m_firstY(options.y),
      m_overlay(add<Rectangle>({.width = screenBounds().width(),
                                .height = screenBounds().height(),
                                .anchorX = 0,
                                .anchorY = 0,
                                .color = Color::black(0.4)})) {
    if (options.buttons.empty())
        throw std::invalid_argument("a floating menu needs a button");
    m_overlay.isVisible = false;
    addInputBlocker(m_overlay);
    m_overlay.tap.connect(*this, [this](const TapEvent&) {
        if (m_isOpened) {
            closeMenu();
            closedWithoutChoice.emit();
        }
        return true;
    });
    for (const FloatMenuButtonSpec& spec : options.buttons)
        addButton(spec, options);
}

void FloatButtonManagerViolin::addButton(const FloatMenuButtonSpec& spec, const Options& options) {
    const bool isFirst = m_buttons.empty();
    auto& button = add<FloatActionButton>({.normalIcon = spec.normalIcon,
                                           .actionIcon = spec.actionIcon,
                                           .sizeRatio = isFirst ? 1 : smallButtonRatio,
                                           .backgroundColor = spec.backgroundColor,
                                           .focusedColor = options.focusedColor,
                                           .iconXOffset = spec.iconXOffset,
                                           .iconYOffset = spec.iconYOffset,
                                           .label = spec.label,
                                           .labelLocked = !isFirst,
                                           .labelOnRight = options.reverse});
    button.setPosition({options.x, restY(m_buttons.size())});
    button.alpha = isFirst ? 1 : 0;
    button.performAction.connect(*this, [this, action = spec.action] {
        if (m_isOpened)
            timers().after(actionDelay, *this, [action] { runIfSet(action); });
        else
            show();
    });
    m_buttons.push_back(&button);
}

void FloatButtonManagerViolin::show(Action done) {
    if (m_isMoving || m_isOpened)
        return;
    m_isMoving = m_isOpened = m_overlay.isVisible = true;
    openMenu.emit();

    const auto finish = [this, done] {
        m_isMoving = false;
        if (const auto closes = std::exchange(m_waitingCloses, {}); !closes.empty()) {
            hide([closes] {
                for (const Action& closed : closes)
                    runIfSet(closed);
            });
        }
        runIfSet(done);
    };
    for (std::size_t index = 0; index < m_buttons.size(); ++index) {
        m_buttons[index]->y = restY(index) - (index > 0 ? m_yDirection * slideDistance * dp : 0);
        m_buttons[index]->setActionStateWithRotateEffect();
        slide(index, restY(index), 1, finish);
    }
}

void FloatButtonManagerViolin::hide(Action done) {
    if (m_isMoving) {
        if (m_isOpened)
            m_waitingCloses.push_back(std::move(done));
        return;
    }
    m_isMoving = true;
    m_isOpened = false;

    const auto finish = [this, done] {
        m_isMoving = m_overlay.isVisible = false;
        runIfSet(done);
    };
    for (std::size_t index = 0; index < m_buttons.size(); ++index) {
        const bool isFirst = index == 0;
        m_buttons[index]->setNormalStateWithRotateEffect();
        slide(index, restY(index) + (isFirst ? 0 : slideDistance * dp), isFirst ? 1 : 0, finish);
    }
}

void FloatButtonManagerViolin::transition(Action done) {
    if (m_isOpened)
        hide(std::move(done));
    else
        show(std::move(done));
}

void FloatButtonManagerViolin::closeMenu(Action done) {
    if (m_isOpened)
        hide(std::move(done));
}

void FloatButtonManagerViolin::moveButton(std::optional<double> newX, std::optional<double> newY) {
    m_firstY = newY.value_or(m_firstY);
    for (FloatActionButton* button : m_buttons)
        button->setPosition({newX.value_or(button->x), newY.value_or(button->y)});
}

double FloatButtonManagerViolin::restY(std::size_t index) const {
    return m_firstY + m_yDirection * static_cast<double>(index) * buttonPitch * dp;
}

void FloatButtonManagerViolin::slide(std::size_t index, double toY, double toAlpha,
                                     const Action& then) {
    const bool isLast = index + 1 == m_buttons.size();
    transitions().to(*m_buttons[index], {.y = toY,
                                         .alpha = toAlpha,
                                         .time = slideTime,
                                         .easing = Easing::InQuart,
                                         .onComplete = isLast ? then : Action()});
}

} // namespace virelle
