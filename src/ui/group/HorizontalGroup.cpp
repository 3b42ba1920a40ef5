#include "ui/group/HorizontalGroup.h"

#include <algorithm>
#include <cmath>

namespace virelle {

void HorizontalGroup::updateOrder() {
    constexpr double smallestScale = 0.01;
    const Bounds screen = screenBounds();
    const auto distance = [&](const Card* card) {
        return std::abs(card->localToContent({}).x - screen.center().x);
    };
    std::vector<Card*> cards;
    for (std::size_t index = 0; index < itemCount(); ++index) {
        if (auto* card = dynamic_cast<Card*>(getAtIndex(index)))
            cards.push_back(card);
    }
    std::ranges::sort(cards, std::greater(), distance);
    for (Card* card : cards) {
        card->content.setScale(std::max(smallestScale, 1 - distance(card) / screen.width()));
        card->toFront();
    }
}

} // namespace virelle
