#pragma once

#include "ui/paging/TabBar.h"

namespace virelle {

/// A strip whose tabs share its width equally, so that it never scrolls. A label too long for its
/// tab, as a country's name may be, is set smaller.
class LeaderboardTabBar : public TabBar {
public:
    explicit LeaderboardTabBar(const Options& options);
};

} // namespace virelle
