#pragma once

#include <optional>
#include <string>

namespace virelle {

/// What the screens hand to each other during one run. None of it is saved.
struct RuntimeState {
    /// A challenge notification opened the app, so the first scene is the daily challenge.
    bool gotoChallengeScene = false;
    /// A reward notification was opened through its "collectReward" action.
    bool autoCollectChallengeReward = false;
    /// Where the daily challenge was entered from, for analytics: "From Menu", "From Dialog"...
    std::optional<std::string> gotoChallengeFrom;
    /// The day of the year on which the daily-challenge scene was last entered.
    std::optional<int> showChallengeScene;
    int totalSongPlayed = 0;
    /// The translation community has been visited.
    bool showTranslationCommunity = false;
    /// A play of a shared song is being counted, so the list of shared songs is not saved.
    bool skipSaveSharedSongData = false;
};

} // namespace virelle
