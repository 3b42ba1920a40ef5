/*
 * Gives the leaderboard tests an app whose backend and file storage are a local loopback server,
 * along with made-up boards and a made-up account. A test calls startOnline() first, then sets the
 * player's account or best score and the server's answer, and opens the overlay last, since
 * opening it is what asks for the board.
 */
#include "BoardFixture.h"

#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"

#include <nlohmann/json.hpp>

namespace virelle::test {

LeaderboardList rivals(int count) {
    LeaderboardList list;
    for (int rank = 1; rank <= count; ++rank) {
        const std::string number = std::to_string(rank);
        // Scores fall by 10 per rank, so rank 1 has 1990 and rank 100 has 1000. A test can place
        // the player between two rivals by choosing a score such as 1985.
        list.push_back({.scoreViolin = 2000 - 10 * rank,
                        .starViolin = 1,
                        .user = {.uid = number, .displayName = "Player " + number}});
    }
    return list;
}

// Ann takes over the rival's score: annAt(2, 2) gives her 1980. A rank outside 1 to count makes
// at() throw.
LeaderboardList annAt(int rank, int count) {
    LeaderboardList list = rivals(count);
    list.at(rank - 1).user = {.uid = "ann", .displayName = "Ann"};
    return list;
}

void BoardTest::startOnline(Launch launch) {
    // The answers are in place before start(), so requests made during launch find them. serve()
    // later registers the longer board path under this general one.
    server.on("/parse/", {.body = R"({"result": true})"});
    server.on("/files/", {});
    // The caller's own callback moves into the new one and runs first, so the addresses set below
    // win over any it chose.
    launch.options = [this, more = std::move(launch.options)](AppOptions& options) {
        if (more)
            more(options);
        Deployment& deployment = options.platform.deployment;
        deployment.backend = {.url = server.url("/parse/"), .applicationId = "app"};
        deployment.storage.url = server.url("/files/");
        deployment.facebook.client = {.authorizationUrl = server.url(), .tokenUrl = server.url()};
        deployment.facebook.dialogUrl = "https://social.example/dialog/";
        deployment.links.socialPage = "https://social.example/virelle";
    };
    start(launch);
}

User& BoardTest::user() const {
    return services().online.user;
}

// Writes the account fields directly instead of going through a sign-in. The uid is the one
// annAt() puts in a board, which lets the screen find the player's own row there.
void BoardTest::signInAsAnn(Provider provider) {
    UserData& account = user().userData;
    account.uid = "ann";
    account.displayName = "Ann";
    account.providerId = provider;
    if (provider == Provider::Facebook)
        account.facebookId = "f-ann";
    if (provider == Provider::Google)
        account.googleId = "g-ann";
}

void BoardTest::setBest(int score, double star) {
    services().online.parseCloud.updateSongRecord({songId, Instrument::Violin, score, star});
}

void BoardTest::serve(const LeaderboardData& board) {
    server.on(boardPath, {.body = Json{{"result", board.toJson()}}.dump()});
}

void BoardTest::stall(const std::string& path) {
    server.on(path, {.fault = LoopbackServer::Fault::Stall});
}

// Returns without waiting for the 300ms slide, so a test can look at the indicator or press back
// while the overlay is still moving.
void BoardTest::beginOpening(const std::string& song) {
    runtime().dispatch([&] {
        scenes().openOverlay(
            sceneNames::globalLeaderboard,
            {.effect = SceneEffect::SlideUp, .time = 300ms, .params = LeaderboardParams{song}});
    });
}

void BoardTest::open(const std::string& song) {
    beginOpening(song);
    wait(settleTime);
}

std::vector<std::string> BoardTest::textsStarting(const std::string& start) const {
    std::vector<std::string> texts = look().texts();
    std::erase_if(texts, [&](const std::string& text) { return !text.starts_with(start); });
    return texts;
}

} // namespace virelle::test
