#pragma once

#include "screens/community/challenge/RisingPanel.h"

#include <optional>

namespace virelle {

class Ui;

/// The table of what each place in the challenge earns.
class RewardPanel : public RisingPanel {
public:
    RewardPanel(const Ui& ui, const Bounds& place);

    /// Shows the table, with the row of the reward that the player earned shaded.
    void addContentGroupItems(std::optional<std::size_t> earned);
    /// Leaves the bare card.
    void hideContents() { contents().isVisible = false; }

    void flyUpRewardContentGroup(Action done) { rise(300ms, Easing::OutQuad, std::move(done)); }

private:
    Group& m_rows;
};

} // namespace virelle
