#pragma once

#include "online/account/UserData.h"
#include "online/community/ChallengeStandings.h"
#include "screens/SceneParams.h"
#include "support/LoopbackServer.h"
#include "support/ScreenTest.h"

namespace virelle::test {

/// The app against a scripted backend, on which today's song is "Ode to Joy".
class ChallengeFixture : public ScreenTest {
protected:
    using Records = std::vector<ChallengeRecord>;

    static constexpr char challengeScene[] = "DailyChallengeResult";
    static constexpr char todaysSong[] = "ode_to_joy.rmid";
    static constexpr char yesterdaysSong[] = "jingle_bells.rmid";
    static constexpr EpochMilliseconds day = 86'400'000;

    ChallengeFixture();

    static void skipTutorial(SettingValues& settings);
    static UserProfile profileOf(const std::string& name);
    /// "Player 1" and so on, from 2000 points down in steps of 10.
    static Records rivals(std::size_t count);

    void serveToday(const Records& records, const std::string& songId = todaysSong);
    /// Also notes in `account` that the player completed that challenge.
    void serveYesterday(const Records& records);
    /// Starts past the tutorial, with `account` stored and the standings loaded.
    void startOnline(Launch launch = {});

    /// As the control panel does, but returns at once.
    void openChallenge();
    void openChallengeAndWait();
    void openResult(const ChallengeRunResult& result);
    void waitForScene(const std::string& name);

    int exp() const;
    /// Whether the two texts show side by side.
    bool seesRow(const std::string& left, const std::string& right) const;

    const EpochMilliseconds today = date / day * day;
    /// Ann's, signed in and with a picture.
    UserData account{profileOf("Ann")};
    LoopbackServer server;

private:
    void serve(const std::string& className, const ChallengeStandings& challenge);

    /// The reply with the records, by the start of their challenge.
    std::map<EpochMilliseconds, std::string> m_records;
};

} // namespace virelle::test
