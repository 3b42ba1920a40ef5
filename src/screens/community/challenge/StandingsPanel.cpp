/*
 * Shows the challenge's standings in a scrolling table and animates the player's climb in it.
 * m_lines is the panel's own copy of what is shown, and drawLine() draws each row from it by
 * index. A climb first counts the player's score up in m_lines, then lets two rows change places
 * on the screen while the order of m_lines stays as it was. The table therefore has to be rebuilt
 * after a climb, as showTodayChallengeLeaderboard() does.
 */
#include "screens/community/challenge/StandingsPanel.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "engine/views/TableView.h"
#include "online/Online.h"
#include "online/community/LeaderboardData.h"
#include "screens/community/challenge/ChallengeColors.h"
#include "screens/community/leaderboard/LeaderboardRow.h"
#include "ui/Palette.h"
#include "ui/Ui.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

/// In mdp.
constexpr double rowHeight = 56;
/// The rivals who stay in sight above the own row.
constexpr std::size_t rowsAbove = 2;
// Only a climb to index 0 or 1 is shown as an exchange of rows; for a lower place the score just
// counts up.
constexpr std::size_t placesWorthOvertaking = 2;

constexpr Milliseconds scrollTime = 200ms;
constexpr Milliseconds countTime = 1000ms;
constexpr Milliseconds exchangeTime = 500ms;

// The same colour for both states, so a row does not react to a touch.
RowColor unpressable(Color color) {
    return {.normal = color, .over = color};
}

} // namespace

StandingsPanel::StandingsPanel(Online& online, const Bounds& place)
    : RisingPanel({.place = place,
                   .icon = "leader_cup.png",
                   .title = online.ui.getString(StringKey::TITLE_LEADERBOARD)}),
      m_online(online),
      m_list(contents().add<TableView>({.left = body().left,
                                        .top = body().top,
                                        .width = body().width(),
                                        .height = body().height(),
                                        .onRowRender = [this](TableRow& row) { drawLine(row); }})) {
}

void StandingsPanel::showTodayChallengeLeaderboard() {
    const auto& standings = m_online.challenge.nowChallengeHighScore;
    // Standings that are missing and standings without records both lead to the single line of
    // text.
    if (standings && !standings->records.empty())
        return addLeaderboardRowItems(*standings);

    m_list.deleteAllRows();
    // Without lines ownIndex() finds nothing, so runEffectBeatFriend() ends at once and
    // ownAvatar() answers null.
    m_lines.clear();
    m_list.insertRow({.rowHeight = rowHeight * mdp,
                      .rowColor = unpressable(Color::transparent()),
                      .onRender = [this](TableRow& row) { drawNoRecords(row); }});
}

void StandingsPanel::addLeaderboardRowItems(const ChallengeStandings& standings,
                                            Action onScrolled) {
    m_list.deleteAllRows();
    // Filled before the rows are inserted, because drawLine() looks up its line by row index and
    // at() throws if there is none.
    m_lines =
        standingsLines(standings.records, m_online.user, m_online.challenge.myChallengeRecord);
    for (const StandingsLine& line : m_lines) {
        const Color shade = line.isOwn ? challengeColors::ownRow : Color::transparent();
        m_list.insertRow({.rowHeight = rowHeight * mdp, .rowColor = unpressable(shade)});
    }
    if (const auto own = ownIndex()) {
        // Taking the smaller number keeps the unsigned difference from wrapping: index 7 scrolls
        // to 5, and index 1 scrolls to 0. `onScrolled` comes only if the player has a row.
        m_list.scrollToIndex(*own - std::min(*own, rowsAbove),
                             {.time = scrollTime, .onComplete = std::move(onScrolled)});
    }
}

// Null if the player has no line, and also while the line's row is not at hand in the table.
const DisplayObject* StandingsPanel::ownAvatar() const {
    const auto own = ownIndex();
    const LeaderboardRow* row = own ? rowInSight(*own) : nullptr;
    return row ? &row->avatar() : nullptr;
}

void StandingsPanel::runEffectBeatFriend(int score, std::optional<std::size_t> newPlace,
                                         const Action& done) {
    const auto own = ownIndex();
    if (!own)
        return done();

    const int shownScore = m_lines[*own].record.scoreViolin;
    // With the player shown at index 4 with 700, a run of 900 that earns index 1 counts up to 900
    // and then exchanges rows 4 and 1. If it earns index 3, it only counts. The larger score is
    // the target, so the number does not run backwards when the run is below the score shown.
    if (newPlace && *newPlace < placesWorthOvertaking && newPlace != own) {
        countUp(*own, std::max(score, shownScore),
                [this, own, newPlace, done] { exchangeLeaderboardRow(*own, *newPlace, done); });
    } else if (shownScore < score) {
        countUp(*own, score, done);
    } else {
        done();
    }
}

void StandingsPanel::drawNoRecords(TableRow& row) const {
    row.add<Text>({.text = m_online.ui.getString(StringKey::LEADERBOARD_NO_RECORD),
                   .fontSize = 12 * mdp,
                   .color = palette::body,
                   .x = row.width() / 2,
                   .y = row.height() / 2,
                   .width = 0.9 * row.width(),
                   .align = TextAlign::Center});
}

void StandingsPanel::drawLine(TableRow& row) const {
    const StandingsLine& line = m_lines.at(row.index());
    LeaderboardRecord record{.scoreViolin = line.record.scoreViolin, .user = line.record.user};
    // Changes only the local copy, so the line itself keeps its empty name.
    if (record.user.displayName.empty())
        record.user.displayName = "cannot retrieve user";
    row.add<LeaderboardRow>(m_online, record, line.place, Size{row.width(), row.height()})
        .score()
        .color = challengeColors::amount;
}

std::optional<std::size_t> StandingsPanel::ownIndex() const {
    const auto own = std::ranges::find_if(m_lines, &StandingsLine::isOwn);
    if (own == m_lines.end())
        return std::nullopt;
    return own - m_lines.begin();
}

// Null when the table has no such row at hand, or when the row holds no LeaderboardRow, as with
// the line for no records. Callers have to check.
LeaderboardRow* StandingsPanel::rowInSight(std::size_t index) const {
    const TableRow* row = m_list.getRowAtIndex(index);
    return row ? row->find<LeaderboardRow>() : nullptr;
}

// The panel owns these two animations, and not the rows, which the player may scroll away.

void StandingsPanel::countUp(std::size_t index, int score, Action done) {
    // Each step writes to m_lines first and looks the row up afresh, so a row that is scrolled
    // away and back is drawn with the current number. Fractions are cut off: 812.9 shows as 812.
    const auto show = [this, index](double value) {
        int& shown = m_lines.at(index).record.scoreViolin;
        shown = static_cast<int>(value);
        if (LeaderboardRow* row = rowInSight(index))
            row->score().setText(std::to_string(shown));
    };
    transitions().animate(*this, {.from = static_cast<double>(m_lines[index].record.scoreViolin),
                                  .to = static_cast<double>(score),
                                  .time = countTime,
                                  .easing = Easing::InQuad,
                                  .onStep = show,
                                  .onComplete = std::move(done)});
}

void StandingsPanel::exchangeLeaderboardRow(std::size_t climbing, std::size_t falling,
                                            const Action& done) {
    const Handle<TableRow> climber = m_list.getRowAtIndex(climbing);
    const Handle<TableRow> rival = m_list.getRowAtIndex(falling);
    // Both rows are needed for the exchange. If either is out of sight, it is skipped and the
    // chain goes on at once.
    if (!climber || !rival)
        return done();

    // The climber passes over the rows between the two places, so it has to lie on top.
    climber->toFront();
    // Both heights are taken once, before anything moves. From 224 and 56, a share of 0.5 puts
    // both rows at 140. The handles are tested at each step, since a row may go while the
    // animation runs.
    const auto move = [climber, rival, low = climber->y, high = rival->y](double share) {
        if (climber)
            climber->y = std::lerp(low, high, share);
        if (rival)
            rival->y = std::lerp(high, low, share);
    };
    transitions().animate(
        *this,
        {.time = exchangeTime, .easing = Easing::OutQuad, .onStep = move, .onComplete = done});
}

} // namespace virelle
