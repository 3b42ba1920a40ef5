#include "ui/floating/FloatButtonManager.h"

#include "core/Device.h"
#include "engine/Runtime.h"

namespace virelle {

namespace {

constexpr double pitchRatio = 1.2;
/// In the order of the states.
constexpr const char* iconNames[] = {"menu", "close", "back"};

} // namespace

FloatButtonManager::FloatButtonManager(const Options& options)
    : m_options(options),
      m_menuButton(add<ActionZoomButton>(
          {.normal = Sprite::Options{.name = "float_button.png", .scale = deviceScale}})),
      m_icon(m_menuButton.add<Widget>(Widget::NoTouch)) {
    if (options.entries.empty())
        throw std::invalid_argument("a floating menu needs an entry");
    for (const std::string name : iconNames) {
        const Sprite::Options icon{.name = "float_icon_" + name + ".png", .scale = deviceScale};
        m_icon.addDisplayStates({{name, icon}});
    }
    m_icon.setDisplayState("menu");
    m_menuButton.performAction.connect(*this, [this] { onMenuButton(); });
}

void FloatButtonManager::openMenu(Action done) {
    if (!m_path.empty())
        return;
    opened.emit();
    m_path = {&m_options.entries};
    showButtons(done);
}

void FloatButtonManager::closeMenu(Action done) {
    if (m_state == State::Menu)
        return;
    closed.emit();
    setMenuState(State::Menu);
    hideButtons([this, done] {
        m_path.clear();
        runIfSet(done);
    });
}

void FloatButtonManager::setMenuState(State state) {
    m_state = state;
    m_icon.setDisplayState(iconNames[static_cast<std::size_t>(state)]);
    transitions().cancel(m_icon);
    m_icon.rotation = 180;
    transitions().to(m_icon, {.rotation = 0, .time = 300ms, .easing = Easing::OutQuad});
}

void FloatButtonManager::onMenuButton() {
    if (m_state == State::Menu) {
        openMenu();
    } else if (m_state == State::Close) {
        closeMenu();
    } else {
        hideButtons([this] {
            m_path.pop_back();
            showButtons();
        });
    }
}

void FloatButtonManager::onEntry(const FloatMenuEntry& entry) {
    const bool isMoving = !m_menuButton.isEnabled();
    if (isMoving || m_path.empty())
        return;
    if (entry.children.empty())
        setMenuState(State::Menu);
    hideButtons([this, &entry] {
        if (entry.children.empty()) {
            m_path.clear();
            chosen.emit(entry.getName ? entry.getName() : entry.name);
        } else {
            m_path.push_back(&entry.children);
            showButtons();
        }
    });
}

FloatMenuItem& FloatButtonManager::itemFor(const Level& level, std::size_t index) {
    const FloatMenuEntry& entry = level[index];
    FloatMenuItem*& item = m_items[&entry];
    if (!item) {
        const double pitch = m_options.yDirection * pitchRatio * m_menuButton.face().height() *
                             m_menuButton.face().yScale;
        item = &add<FloatMenuItem>(entry, static_cast<double>(index + 1) * pitch,
                                   m_options.xDirection);
        item->button().performAction.connect(*this, [this, &entry] { onEntry(entry); });
        m_menuButton.toFront();
    }
    return *item;
}

void FloatButtonManager::showButtons(const Action& done) {
    setMenuState(m_path.size() == 1 ? State::Close : State::Back);
    m_menuButton.setEnabled(false);
    const Level& level = *m_path.back();
    for (std::size_t index = 0; index < level.size(); ++index) {
        const FloatMenuEntry& entry = level[index];
        FloatMenuItem& item = itemFor(level, index);
        const std::string key = entry.getLabel ? entry.getLabel() : entry.label;
        item.show(m_options.labelText(key), [this, &level, &entry, &item, done] {
            if (&entry == &level.back())
                finishMove(done);
            showButton.emit(entry.name, item.button());
        });
    }
}

void FloatButtonManager::hideButtons(const Action& done) {
    m_menuButton.setEnabled(false);
    const Level& level = *m_path.back();
    for (const FloatMenuEntry& entry : level) {
        FloatMenuItem& item = *m_items.at(&entry);
        item.hide([this, &level, &entry, &item, done] {
            hideButton.emit(entry.name, item.button());
            if (&entry == &level.back())
                finishMove(done);
        });
    }
}

void FloatButtonManager::finishMove(const Action& done) {
    m_menuButton.setEnabled(true);
    runIfSet(done);
}

} // namespace virelle
