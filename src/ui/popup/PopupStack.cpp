#include "ui/popup/PopupStack.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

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

} // namespace

void PopupStack::push(DisplayObject& panel, KeyHandler onKeyEvent) {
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

bool PopupStack::handleBackKey() {
    const Entry* entry = topEntry();
    if (!entry || !entry->onKeyEvent)
        return false;
    // A copy, because the handler as a rule takes its own entry off the stack.
    const KeyHandler handler = entry->onKeyEvent;
    return handler();
}

const PopupStack::Entry* PopupStack::topEntry() const {
    const auto found = std::find_if(m_entries.rbegin(), m_entries.rend(),
                                    [](const Entry& entry) { return bool(entry.panel); });
    return found == m_entries.rend() ? nullptr : &*found;
}

} // namespace virelle
