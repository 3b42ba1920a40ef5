/*
 * Runs the floating instrument chooser through its closed, moving and open states. layOut() sets
 * the closed state from the stored instrument, open() and close() animate away from it and back,
 * and press() decides which of them a button triggers. m_isMoving turns away presses while an
 * animation runs, and a timer clears it at the end. Choosing another instrument closes the chooser
 * first and stores the choice only afterwards. The current instrument is not kept here but read
 * from the settings each time.
 */
#include "screens/controls/SelectInstruments.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "screens/Services.h"
#include "screens/controls/InstrumentChoice.h"
#include "ui/Palette.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/frame/ButtonBg.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

// In dp.
constexpr double buttonSize = 56;
constexpr double buttonPitch = 60;
constexpr Size captionSize{80, 30};
constexpr double captionOffset = 76;

constexpr double foldedScale = 0.02;
constexpr double openScale = 0.8;
constexpr Milliseconds moveTime = 300ms;
constexpr Milliseconds stagger = 100ms;
constexpr Color inactiveColor = Color::grey(0.6);

} // namespace

SelectInstruments::SelectInstruments(Services& services, const Options& options)
    : m_services(services), m_options(options),
      m_dimmer(add<Rectangle>({.width = screenBounds().width(),
                               .height = screenBounds().height(),
                               .anchorX = 0,
                               .anchorY = 0,
                               .color = Color::black(0.4)})) {
    // The dimmer is visible only between open() and the end of close(), so a tap on it means
    // leaving without a choice.
    m_dimmer.tap.connect(*this, [this](const TapEvent&) {
        close();
        return true;
    });
    addInputBlocker(m_dimmer);
    // layOut() looks up every item, so all of them must exist before it runs.
    for (const Instrument instrument : allInstruments)
        m_items[instrument] = addItem(instrument);
    layOut();
}

void SelectInstruments::setActive(Instrument instrument, bool isActive) {
    m_items[instrument].button->setEnabled(isActive);
}

SelectInstruments::Item SelectInstruments::addItem(Instrument instrument) {
    const InstrumentLook& look = instrumentLooks[instrument];
    const auto disc = [](Color color) {
        return Sprite::Options{
            .name = "float_btn_bkg.png", .height = buttonSize * dp, .color = color};
    };
    auto& button =
        add<ActionZoomButton>({.normal = disc(look.color),
                               .disabled = disc(inactiveColor),
                               .label = Sprite::Options{.name = look.icon, .height = 30 * dp}});
    button.performAction.connect(*this, [this, instrument] { press(instrument); });
    // Marks the tap as handled, so that pressing a disc does not also count as a tap elsewhere.
    button.tap.connect(*this, [](const TapEvent&) { return true; });

    auto& caption = add<Group>();
    caption.add<ButtonBg>({.width = captionSize.width * dp, .height = captionSize.height * dp});
    caption.add<Text>({.text = look.name, .fontSize = 16 * dp, .color = palette::title});
    return {&button, &caption};
}

/// The closed state.
void SelectInstruments::layOut() {
    // In Transition mode all buttons wait stacked at rank 0, ready to slide out, and only their
    // captions stand at their own ranks. In Fade mode each button already stands at its rank,
    // shrunk to almost nothing. Either way only the current instrument's button is visible.
    const auto put = [this](const Item& item, std::size_t rank, double scale) {
        item.button->setPosition(placeOf(m_options.mode == Mode::Transition ? 0 : rank));
        item.button->setScale(scale);
        item.button->updateScale();
        item.button->isVisible = rank == 0;
        item.caption->setPosition(placeOf(rank) -
                                  Point{m_options.xDirection * captionOffset * dp, 0});
        item.caption->alpha = 0;
    };
    const Item& current = m_items[m_services.core.settings.instrument];
    put(current, 0, 1);
    // In Transition mode the others share its place, so it has to lie on top of them.
    current.button->toFront();
    std::size_t rank = 0;
    for (const Item& item : otherItems())
        put(item, ++rank, m_options.mode == Mode::Transition ? openScale : foldedScale);
    m_dimmer.isVisible = false;
}

// Rank 0 is the corner and higher ranks lead away from it. With xDirection -1 and yDirection 1
// this gives left + inset and top + inset + rank * 60 dp; with yDirection -1 the column grows
// upwards from the bottom.
Point SelectInstruments::placeOf(std::size_t rank) const {
    const Bounds screen = screenBounds();
    const double inset = m_options.margin.value_or(10 * deviceScale) + buttonSize / 2 * dp;
    return screen.center() +
           Point{m_options.xDirection * (screen.width() / 2 - inset),
                 m_options.yDirection * (inset + rank * buttonPitch * dp - screen.height() / 2)};
}

// Keeps the order of allInstruments without the current one, so an instrument's rank depends on
// which one is current.
std::vector<SelectInstruments::Item> SelectInstruments::otherItems() const {
    std::vector<Item> items;
    for (const Instrument instrument : allInstruments) {
        if (instrument != m_services.core.settings.instrument)
            items.push_back(m_items[instrument]);
    }
    return items;
}

void SelectInstruments::press(Instrument instrument) {
    // While closed only the current instrument's button can be seen, so whichever button is
    // pressed, the answer is to open.
    if (!m_isOpen)
        open();
    else if (instrument == m_services.core.settings.instrument)
        close();
    else
        close([this, instrument] { choose(instrument); });
}

void SelectInstruments::open() {
    // Tests and sets the flag in one step; a call during an animation leaves everything as it was.
    if (std::exchange(m_isMoving, true))
        return;
    m_isOpen = true;
    m_dimmer.isVisible = true;
    const bool slides = m_options.mode == Mode::Transition;
    const std::vector<Item> items = otherItems();
    for (std::size_t index = 0; index < items.size(); ++index) {
        ActionZoomButton& button = *items[index].button;
        // In Fade mode the buttons appear one after another, at 0 and 100 ms for two of them. In
        // Transition mode they slide out together.
        const Milliseconds delay = slides ? 0ms : index * stagger;
        button.isVisible = true;
        transitions().to(button, {.y = placeOf(index + 1).y,
                                  .scale = openScale,
                                  .time = moveTime,
                                  .delay = delay,
                                  .easing = slides ? Easing::OutBack : Easing::Linear,
                                  .onComplete = [&button] { button.updateScale(); }});
        // In Transition mode the captions wait for the slide to end at 300 ms and then fade in
        // within 100 ms.
        transitions().to(
            *items[index].caption,
            {.alpha = 1, .time = slides ? stagger : moveTime, .delay = slides ? moveTime : delay});
    }
    // Both modes finish at 400 ms with two other instruments. A third would start at 200 ms in
    // Fade mode and end at 500 ms, after this timer, so the time would have to grow with the list.
    timers().after(moveTime + stagger, *this, [this] { m_isMoving = false; });
    openMenu.emit();
}

// The action runs only after the animation. When a movement is already under way the call returns
// at once and the action is dropped.
void SelectInstruments::close(Action done) {
    if (std::exchange(m_isMoving, true))
        return;
    const bool slides = m_options.mode == Mode::Transition;
    const std::vector<Item> items = otherItems();
    for (std::size_t index = 0; index < items.size(); ++index) {
        // The reverse of the opening order: the button farthest from the corner folds first.
        const Milliseconds delay = slides ? 0ms : (items.size() - 1 - index) * stagger;
        transitions().to(*items[index].caption,
                         {.alpha = 0, .time = slides ? stagger : moveTime, .delay = delay});
        // In Transition mode the slide back waits 100 ms, until the captions have faded out.
        transitions().to(*items[index].button,
                         slides ? Tween{.y = placeOf(0).y,
                                        .time = moveTime,
                                        .delay = stagger,
                                        .easing = Easing::InBack}
                                : Tween{.scale = foldedScale, .time = moveTime, .delay = delay});
    }
    // The items are copied into the callback, so the tweens cancelled are those of the very items
    // that were animated.
    timers().after(moveTime + stagger, *this, [this, items, done = std::move(done)] {
        for (const Item& item : items) {
            // A tween still running would write over the positions, scales and alphas that
            // layOut() is about to set.
            transitions().cancel(*item.button);
            transitions().cancel(*item.caption);
        }
        m_isOpen = m_isMoving = false;
        layOut();
        closeMenu.emit();
        runIfSet(done);
    });
}

void SelectInstruments::choose(Instrument instrument) {
    // Stored first, because layOut() takes the current instrument from the settings and puts its
    // button in the corner. Listeners are told last, when both are done.
    storeInstrumentChoice(m_services.core, instrument);
    layOut();
    onSelectInstrument.emit();
}

} // namespace virelle
