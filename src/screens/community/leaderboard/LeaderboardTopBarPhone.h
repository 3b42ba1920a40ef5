#pragma once

#include "engine/display/Group.h"
#include "ui/paging/Slide.h"

#include <optional>
#include <string>
#include <vector>

namespace virelle {

class Localizer;
class TabBar;

/// The head of the leaderboard card: a tab for each name, over a thin line. Its origin is its top
/// left.
class LeaderboardTopBarPhone : public Group {
public:
    struct Options {
        double width = 0;
        double height = 0;
        std::vector<std::string> names;
    };

    LeaderboardTopBarPhone(const Localizer& localizer, const Options& options);

    TabBar& tabBar() const { return m_tabBar; }
    void setTabFocus(std::size_t index, const std::optional<Slide>& slide = {});

private:
    TabBar& m_tabBar;
};

} // namespace virelle
