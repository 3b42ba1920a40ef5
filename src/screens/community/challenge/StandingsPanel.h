#pragma once

#include "screens/community/challenge/ChallengeRules.h"
#include "screens/community/challenge/RisingPanel.h"

namespace virelle {

class LeaderboardRow;
class Online;
class TableRow;
class TableView;

/// The leaderboard of one challenge, in which the player's own row is shaded.
class StandingsPanel : public RisingPanel {
public:
    StandingsPanel(Online& online, const Bounds& place);

    /// Shows the current challenge, or else that nobody has played it.
    void showTodayChallengeLeaderboard();
    /// Replaces the rows, and scrolls to the player's own.
    void addLeaderboardRowItems(const ChallengeStandings& standings, Action onScrolled = {});

    /// Null unless the player's own row is in sight.
    const DisplayObject* ownAvatar() const;
    /// Counts the own row up to a run's score, and lets it overtake when the new place, counted
    /// from 0, is one of the first two. The rows are stale afterwards, and must be filled anew.
    void runEffectBeatFriend(int score, std::optional<std::size_t> newPlace, const Action& done);

    void flyUpLeaderboardGroup(Action done) { rise(500ms, Easing::OutBack, std::move(done)); }
    void flyDownLeaderboardGroup(Action done = {}) { sink(500ms, Easing::InBack, std::move(done)); }

private:
    void drawNoRecords(TableRow& row) const;
    void drawLine(TableRow& row) const;
    std::optional<std::size_t> ownIndex() const;
    LeaderboardRow* rowInSight(std::size_t index) const;
    void countUp(std::size_t index, int score, Action done);
    void exchangeLeaderboardRow(std::size_t climbing, std::size_t falling, const Action& done);

    Online& m_online;
    TableView& m_list;
    std::vector<StandingsLine> m_lines;
};

} // namespace virelle
