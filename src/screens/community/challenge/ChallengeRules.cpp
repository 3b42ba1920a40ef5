/*
 * Decides which reward was earned, which lines the leaderboard shows, where a new run lands and
 * what the countdown reads. A record's index is its rank, so the records must come in sorted from
 * the best down. Only mergeRun changes the list it is given.
 */
#include "screens/community/challenge/ChallengeRules.h"

#include "core/settings/SettingValues.h"
#include "online/account/User.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr std::size_t completedSong = challengeRewards.size() - 1;
constexpr std::size_t mostLines = 100;
constexpr std::int64_t secondsInDay = 86'400;

std::optional<std::size_t> ownIndex(const std::vector<ChallengeRecord>& records, const User& user) {
    for (std::size_t index = 0; index < records.size(); ++index) {
        if (user.checkOwnerById(records[index].user))
            return index;
    }
    return std::nullopt;
}

std::string twoDigits(std::int64_t number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

} // namespace

// Indexes 0 to 2 count only for a signed-in user. Otherwise, at index 5 for example, the reward is
// that of a completed song, index 3, if the completion noted for the song carries this challenge's
// start time.
std::optional<std::size_t> earnedReward(const ChallengeStandings& challenge, const User& user) {
    const auto place = ownIndex(challenge.records, user);
    if (user.isSignedInUser() && place && *place < completedSong)
        return place;

    const auto& completions = user.userData.completedDailySong;
    const auto completion = completions.find(challenge.songId);
    if (completion != completions.end() && completion->second == challenge.startTime)
        return completedSong;
    return std::nullopt;
}

std::vector<StandingsLine> standingsLines(const std::vector<ChallengeRecord>& records,
                                          const User& user, std::optional<int> ownScore) {
    std::vector<StandingsLine> lines;
    for (std::size_t index = 0; index < std::min(records.size(), mostLines); ++index) {
        lines.push_back({.record = records[index],
                         .place = std::to_string(index + 1),
                         .isOwn = user.checkOwnerById(records[index].user)});
    }
    // Looks at the lines, not the records, so a player ranked 101st counts as unlisted. With 40
    // records no extra line is added.
    const bool isListed = std::ranges::any_of(lines, &StandingsLine::isOwn);
    if (!isListed && lines.size() == mostLines && ownScore)
        lines.push_back({.record = {*ownScore, user.userData}, .place = "100+ ", .isOwn = true});
    return lines;
}

std::optional<std::size_t> mergeRun(std::vector<ChallengeRecord>& records, const User& user,
                                    int score) {
    if (const auto own = ownIndex(records, user)) {
        if (records[*own].scoreViolin == score)
            return std::nullopt;
        if (records[*own].scoreViolin > score)
            return own;
        // The better run goes to the end before the sort. With others at 900 and 500, an own 700
        // raised to 900 gives 900, 500, 900 and ends at index 1, behind the earlier 900.
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(*own));
    }
    records.push_back({score, user.userData});
    // Stable, because of two equal scores the backend too ranks the earlier one higher.
    std::ranges::stable_sort(records, std::greater(), &ChallengeRecord::scoreViolin);
    return ownIndex(records, user);
}

std::string countdownText(const ChallengeCountdown& countdown, std::int64_t nowInSeconds) {
    // Drops whole days: 90000 seconds at the fetch become 3600, and 100 seconds later by the
    // device's clock the text is 00:58:20.
    const std::int64_t atFetch =
        countdown.server > secondsInDay ? countdown.server % secondsInDay : countdown.server;
    // The floor at zero also keeps negative numbers from twoDigits.
    const auto left = std::max<std::int64_t>(0, atFetch - (nowInSeconds - countdown.device));
    return twoDigits(left / 3600) + ":" + twoDigits(left % 3600 / 60) + ":" + twoDigits(left % 60);
}

} // namespace virelle
