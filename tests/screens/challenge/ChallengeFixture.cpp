/*
 * Sets up the backend answers, the account and the launches that the challenge tests share. The
 * serve functions register replies on the loopback server, startOnline launches the application
 * against it and signs the account in, and the remaining helpers open scenes or inspect the
 * screen. Anything that changes the account has to come before startOnline, which copies it into
 * the running application.
 */
#include "screens/challenge/ChallengeFixture.h"

#include "core/Core.h"
#include "core/SceneManager.h"
#include "core/settings/SettingValues.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Session.h"
#include "screens/Services.h"

#include <nlohmann/json.hpp>

namespace virelle::test {

ChallengeFixture::ChallengeFixture() {
    serveToday(rivals(3));
}

void ChallengeFixture::skipTutorial(SettingValues& settings) {
    // These flags are set to true to skip the tutorials, not to ask for them.
    settings.showTutorialPlayFun = true;
    settings.showTutorialPlayNote = true;
    settings.runAppFirstTime = true;
}

UserProfile ChallengeFixture::profileOf(const std::string& name) {
    return {.uid = "uid of " + name,
            .providerId = Provider::Google,
            .googleId = "id of " + name,
            .displayName = name,
            .photoUrl = LoopbackServer::refusingUrl("/photo.jpg")};
}

ChallengeFixture::Records ChallengeFixture::rivals(std::size_t count) {
    Records records;
    for (int index = 0; records.size() < count; ++index) {
        const std::string name = "Player " + std::to_string(index + 1);
        // Scores fall by ten from 2000, so three rivals have 2000, 1990 and 1980 and are already
        // in ranking order.
        records.push_back({2000 - 10 * index, {.uid = name, .displayName = name}});
    }
    return records;
}

void ChallengeFixture::serveToday(const Records& records, const std::string& songId) {
    serve("ChallengeSong", {records, songId, today});
}

void ChallengeFixture::serveYesterday(const Records& records) {
    serve("LastChallengeSong", {records, yesterdaysSong, today - day});
    // Also marks yesterday's song as completed by the account, under the same start time as the
    // standings.
    account.completedDailySong[yesterdaysSong] = today - day;
}

void ChallengeFixture::serve(const std::string& className, const ChallengeStandings& challenge) {
    const Json song{{"songId", challenge.songId}, {"startTime", challenge.startTime}};
    server.on("/parse/classes/" + className, {.body = Json{{"results", {song}}}.dump()});

    Json rows = Json::array();
    for (const ChallengeRecord& record : challenge.records)
        rows.push_back({{"scoreViolin", record.scoreViolin}, {"user", record.user.toJson()}});
    // Standings are kept by start time, so serving yesterday adds to today's, and serving the same
    // day again replaces it.
    m_records[challenge.startTime] = Json{{"result", rows}}.dump();
    // The handler holds a copy of the map, so it is registered anew after each change. A start
    // time that was never served makes at() throw.
    server.handle("/parse/functions/getChallengeRecord", [records = m_records](const auto& call) {
        return LoopbackServer::Reply{.body = records.at(Json::parse(call.body)["startedTime"])};
    });
}

void ChallengeFixture::startOnline(Launch launch) {
    // Replaces any settings that the caller put into the launch.
    launch.settings = skipTutorial;
    // The caller's options are captured before this assignment overwrites them and run after the
    // backend is set, so they can still change it.
    launch.options = [this, more = launch.options](AppOptions& options) {
        options.platform.deployment.backend = {server.url("/parse/"), "app", "rest"};
        if (more)
            more(options);
    };
    start(launch);
    // An account without a uid gets no session and stays signed out.
    if (account.uid)
        services().online.parseClient.session().start("r:" + *account.uid);
    services().online.user.userData = account;
    // Written to storage too, so that a restart finds the same account.
    services().online.user.saveUserData();
    services().online.parseCloud.getNowChallengeHighScore();
    wait(100ms);
}

void ChallengeFixture::openChallenge() {
    // Sends the signal with the current scene as the origin, which is where the way back leads.
    services().core.sceneManager.gotoChallengeScene.emit(look().scene);
}

void ChallengeFixture::openChallengeAndWait() {
    openChallenge();
    wait(2200ms);
}

void ChallengeFixture::openResult(const ChallengeRunResult& result) {
    // Opens the scene directly, without the signal, because the result of a run has to travel in
    // the parameters.
    scenes().openScene(challengeScene, {.params = DailyChallengeParams{look().scene, result}});
}

void ChallengeFixture::waitForScene(const std::string& name) {
    // The new name may be current while the change is still under way, so both conditions are
    // needed before a test goes on.
    waitUntil([&] { return scenes().currentSceneName() == name && !scenes().isChanging(); });
}

int ChallengeFixture::exp() const {
    return services().online.user.getExp();
}

bool ChallengeFixture::seesRow(const std::string& left, const std::string& right) const {
    // Both texts are searched in one snapshot, so movement between two looks can't mislead the
    // comparison.
    const Screen screen = look();
    for (const SeenObject& first : screen.all(left)) {
        for (const SeenObject& second : screen.all(right)) {
            // The left text must end before the right one begins, with their centres less than 2
            // apart in height. All pairs are tried because a short text such as "1" may appear in
            // several places.
            if (first.box.right < second.box.left &&
                std::abs(first.box.center().y - second.box.center().y) < 2)
                return true;
        }
    }
    return false;
}

} // namespace virelle::test
