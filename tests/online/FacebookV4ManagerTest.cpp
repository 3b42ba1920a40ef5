/*
 * Checks how FacebookV4Manager pairs replies with waiting requests, and what it answers when the
 * plug-in is inactive. The plug-in double does nothing when called, so replies come only from the
 * test's own emits. The callbacks add their results to heard, whose order is then compared.
 */
#include "online/social/FacebookV4Manager.h"

#include "support/TestCore.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;

/// Leaves all answering to the test.
struct SilentPlugin : FacebookPlugin {
    bool isActive() const override { return active; }
    std::optional<std::string> getCurrentAccessToken() const override { return std::nullopt; }
    void login(const std::vector<std::string>&) override {}
    void loginWithToken(const std::string&) override {}
    void logout() override {}
    void request(const std::string&) override {}
    void showDialog(DialogKind, const NameValuePairs&) override {}

    bool active = true;
};

struct FacebookV4ManagerTest : ::testing::Test, TestCore, Owner {
    void askForFriendsAndMe() {
        facebook.getFriendList(*this, [this](const auto& friends) {
            heard.push_back(friends ? "friend " + friends->at(0).name : "no friends");
        });
        facebook.getMyInfo(*this,
                           [this](const auto& me) { heard.push_back(me ? me->name : "no me"); });
    }

    SilentPlugin plugin;
    FacebookV4Manager facebook{core, plugin};
    std::vector<std::string> heard;
};

TEST_F(FacebookV4ManagerTest, MatchesRepliesByContentThenByAge) {
    askForFriendsAndMe();
    // The first two replies match nothing and are dropped, the third goes to the younger request
    // for me, the fourth to friends, and the fifth finds nobody waiting.
    for (const char* reply : {R"({"error": {}})", "<html>", R"({"id": "1", "name": "Ann"})",
                              R"({"data": [{"id": "2", "name": "Bo"}]})", R"({"data": []})"})
        plugin.requestAnswered.emit({.response = reply});
    askForFriendsAndMe();
    // An error has no content to match, so the older of the two new requests fails and the one for
    // me stays unanswered.
    plugin.requestAnswered.emit({.isError = true, .response = "{}"});
    EXPECT_THAT(heard, ElementsAre("Ann", "friend Bo", "no friends"));
}

TEST_F(FacebookV4ManagerTest, AnInactivePluginAnswersEverythingWithFailure) {
    // No reply is emitted in this test: the four failures come from the calls alone.
    plugin.active = false;
    facebook.login(*this,
                   [this](const auto& token) { heard.push_back(token.value_or("no token")); });
    askForFriendsAndMe();
    facebook.invitePlay(*this,
                        [this](bool shown) { heard.push_back(shown ? "shown" : "not shown"); });
    EXPECT_THAT(heard, ElementsAre("no token", "no friends", "no me", "not shown"));
}

} // namespace
} // namespace virelle::test
