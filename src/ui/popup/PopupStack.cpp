#include "ui/popup/PopupStack.h"

#include "engine/Runtime.h"
#include "engine/display/Group.h"
#include "engine/input/Touches.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace virelle {

namespace {

std::string classNameOf(const DisplayObject& object) {
    const char* mangled = typeid(object).name();
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr), std::free);
    const std::string name = readable ? readable.get() : mangled;
    const auto scopeEnd = name.rfind(':');
    return scopeEnd == std::string::npos ? name : name.substr(scopeEnd + 1);
}

/// Where the object is drawn: its place among its siblings, and each of its ancestors' among
/// theirs, from the root down. Nothing while it or one of them is hidden.
std::optional<std::vector<std::size_t>> drawingPlace(const DisplayObject& object) {
    std::vector<std::size_t> place;
    for (const DisplayObject* step = &object; step; step = step->parent()) {
        if (!step->isVisible)
            return std::nullopt;
        if (const Group* parent = step->parent()) {
            std::size_t index = 0;
            while (index < parent->numChildren() && &parent->child(index) != step)
                ++index;
            place.push_back(index);
        }
    }
    std::ranges::reverse(place);
    return place;
}

} // namespace

void PopupStack::push(DisplayObject& panel, KeyHandler onKeyEvent) {
    // It comes over whatever the fingers hold, which lets go of them.
    if (hasRuntime())
        touches().interrupt();
    remove(panel);
    m_entries.push_back({panel, std::move(onKeyEvent)});
}

void PopupStack::remove(const DisplayObject& panel) {
    std::erase_if(m_entries,
                  [&](const Entry& entry) { return !entry.panel || entry.panel.refersTo(panel); });
}

bool PopupStack::contains(const DisplayObject& panel) const {
    return std::ranges::any_of(m_entries,
                               [&](const Entry& entry) { return entry.panel.refersTo(panel); });
}

DisplayObject* PopupStack::top() const {
    const Entry* entry = topEntry();
    return entry ? entry->panel.get() : nullptr;
}

std::vector<std::string> PopupStack::classNames() const {
    std::vector<std::string> names;
    for (const auto& entry : m_entries) {
        if (entry.panel)
            names.push_back(classNameOf(*entry.panel));
    }
    return names;
}

bool PopupStack::handleBackKey(const DisplayObject* cover) {
    const Entry* entry = frontEntry();
    if (!entry)
        return false;
    if (cover && drawingPlace(*cover) > drawingPlace(*entry->panel))
        return false;
    // A copy, because the handler as a rule takes its own entry off the stack.
    if (const KeyHandler handler = entry->onKeyEvent)
        handler();
    return true;
}

const PopupStack::Entry* PopupStack::topEntry() const {
    const auto found = std::find_if(m_entries.rbegin(), m_entries.rend(),
                                    [](const Entry& entry) { return bool(entry.panel); });
    return found == m_entries.rend() ? nullptr : &*found;
}

const PopupStack::Entry* PopupStack::frontEntry() const {
    // A popup opened later may lie under one that was opened before it in a layer above.
    const Entry* front = nullptr;
    std::vector<std::size_t> frontPlace;
    for (const Entry& entry : m_entries) {
        const auto place = entry.panel ? drawingPlace(*entry.panel) : std::nullopt;
        if (place && (!front || *place >= frontPlace)) {
            front = &entry;
            frontPlace = *place;
        }
    }
    return front;
}

} // namespace virelle
