/*
 * Passes a row's touches to its child widgets. Each handler first collects handles to the visible
 * ones, narrowed to those under the finger except for drags, and then calls the matching hook.
 * Answers to press, drag and release are dropped.
 */
#include "ui/group/ListItem.h"

namespace virelle {

bool ListItem::onPress(const TouchEvent& event) {
    forward(&Widget::onPress, event, event.position());
    return false;
}

bool ListItem::onDrag(const TouchEvent& event) {
    forward(&Widget::onDrag, event, std::nullopt);
    return false;
}

std::optional<bool> ListItem::onHold(const TouchEvent& event) {
    for (const auto& widget : visibleWidgets(event.position())) {
        // An answer that holds false still counts as one and ends the search.
        if (const auto answer = widget->onHold(event))
            return answer;
    }
    return false;
}

bool ListItem::onRelease(const TouchEvent& event) {
    forward(&Widget::onRelease, event, event.position());
    return false;
}

void ListItem::forward(Hook hook, const TouchEvent& event, std::optional<Point> under) const {
    for (const auto& widget : visibleWidgets(under)) {
        // An earlier widget's hook may have removed this one, so its handle is tested just before
        // use.
        if (widget)
            ((*widget).*hook)(event);
    }
}

std::vector<Handle<Widget>> ListItem::visibleWidgets(std::optional<Point> under) const {
    std::vector<Handle<Widget>> widgets;
    for (std::size_t index = 0; index < numChildren(); ++index) {
        auto* widget = dynamic_cast<Widget*>(&child(index));
        if (widget && widget->isVisible && (!under || isWithinBounds(*widget, *under)))
            widgets.emplace_back(widget);
    }
    return widgets;
}

} // namespace virelle
