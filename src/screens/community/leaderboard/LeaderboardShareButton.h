#pragma once

#include "ui/button/ActionZoomButton.h"

namespace virelle {

class Localizer;

/// The orange button that shares the player's rank.
class LeaderboardShareButton : public ActionZoomButton {
public:
    explicit LeaderboardShareButton(const Localizer& localizer);
};

} // namespace virelle
