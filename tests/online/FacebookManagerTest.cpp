/*
 * Drives FacebookManager with a plug-in double that records calls and answers nothing by itself,
 * so a test plays the plug-in's part by emitting sessionChanged, requestAnswered or dialogEnded.
 * The manager's requests land in the double's fields, and its answers come back through callbacks
 * into counters or the heard list. Results are checked right after an emit, with no waiting in
 * between.
 */
#include "online/social/FacebookManager.h"

#include "plugins/credentials/CredentialStore.h"
#include "support/TestCore.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Records what it is asked and leaves every answer to the test.
struct RecordingPlugin : FacebookPlugin {
    bool isActive() const override { return true; }
    std::optional<std::string> getCurrentAccessToken() const override { return token; }
    void login(const std::vector<std::string>& permissions) override {
        asked.push_back("login " + std::to_string(permissions.size()));
    }
    void loginWithToken(const std::string& saved) override { asked.push_back("resume " + saved); }
    void logout() override { asked.push_back("logout"); }
    void request(const std::string& graphPath) override { asked.push_back(graphPath); }
    void showDialog(DialogKind, const NameValuePairs& fields) override { dialogFields = fields; }

    std::optional<std::string> token;
    std::vector<std::string> asked;
    NameValuePairs dialogFields;
};

struct FacebookManagerTest : ::testing::Test, TestCore, Owner {
    // The callback holds its own copy of the name, since it runs after keep has returned. A good
    // answer reads "me requestMe", a failed one "invitable failed requestInvitableFriends".
    auto keep(const std::string& name) {
        return [this, name](const FacebookManager::RequestAnswer& answer) {
            heard.push_back(name + (answer.success ? " " : " failed ") + answer.tag);
        };
    }

    RecordingPlugin plugin;
    MemoryCredentialStore credentials;
    // Declared after plugin and credentials because members are built in that order and the
    // constructor takes both.
    FacebookManager facebook{
        plugin, credentials, platform.deployment, {.objectIds = {{"help", "object-7"}}}};
    std::vector<std::string> heard;
};

TEST_F(FacebookManagerTest, ASavedTokenResumesTheSessionWithoutAskingForPermissions) {
    int signedIn = 0;
    facebook.login(
        *this, [&] { ++signedIn; }, [] { FAIL(); });
    // The token is set before the signal, as the manager is to store what the plug-in holds at
    // that moment.
    plugin.token = "first";
    plugin.sessionChanged.emit(FacebookPlugin::SessionPhase::Login);
    EXPECT_EQ(credentials.load(FacebookManager::savedTokenName), "first");
    facebook.login(
        *this, [&] { ++signedIn; }, [] { FAIL(); });
    // The second login finds the stored token and resumes with it. No Login signal follows, so
    // signedIn stays at 1.
    EXPECT_THAT(plugin.asked, ElementsAre("login 3", "resume first"));
    EXPECT_FALSE(std::filesystem::exists(platform.folders.documents / "saveFbToken.txt"));

    // The token goes only once the plug-in says that the session is over.
    int loggedOut = 0;
    facebook.logout(*this, [&] { ++loggedOut; });
    EXPECT_TRUE(credentials.load(FacebookManager::savedTokenName));
    plugin.sessionChanged.emit(FacebookPlugin::SessionPhase::Logout);
    EXPECT_EQ(loggedOut, 1);
    EXPECT_FALSE(credentials.load(FacebookManager::savedTokenName));
    EXPECT_EQ(signedIn, 1);
}

TEST_F(FacebookManagerTest, RepliesFindTheirRequestsByWhatTheyHold) {
    facebook.getFriendList(*this, keep("friends"));
    facebook.getMyInfo(*this, keep("me"));
    facebook.getInvitableFriendList(*this, keep("invitable"));
    const auto answer = [this](const std::string& reply, bool isError = false) {
        plugin.requestAnswered.emit({.isError = isError, .response = reply});
    };
    // With isError false, neither an error object nor text that isn't JSON uses up a pending
    // request: heard is still empty after both.
    answer(R"({"error": {"message": "no"}})");
    answer("not JSON");
    // An id with a name fits the request for the player's own data, so that one is answered ahead
    // of the older friends request.
    answer(R"({"id": "1", "name": "Ann"})");
    EXPECT_THAT(heard, ElementsAre("me requestMe"));
    // Both list requests could take a data array, so the older one gets it. The error that follows
    // falls to the one still waiting.
    answer(R"({"data": []})");
    answer(R"({"data": []})", true);
    EXPECT_THAT(heard, ElementsAre("me requestMe", "friends requestFriends",
                                   "invitable failed requestInvitableFriends"));
    answer(R"({"data": []})");
    EXPECT_EQ(heard.size(), 3u) << "nothing is pending";
}

TEST_F(FacebookManagerTest, AppRequestsNameTheirObjectAndFriends) {
    std::optional<FacebookManager::DialogAnswer> ended;
    facebook.sendHelp({.title = "Help", .message = "m", .type = "help", .friendList = {"1", "2"}},
                      *this, [&](const auto& answer) { ended = answer; });
    plugin.dialogEnded.emit(true);
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(ended->didComplete);
    // A reference, so field reads the latest dialog: first the help request, later the wall post.
    const NameValuePairs& fields = plugin.dialogFields;
    const auto field = [&](const std::string& name) {
        const auto found =
            std::ranges::find(fields, name, &std::pair<std::string, std::string>::first);
        return found == fields.end() ? std::string("absent") : found->second;
    };
    EXPECT_EQ(field("to"), "1,2");
    EXPECT_EQ(field("object_id"), "object-7");
    EXPECT_EQ(field("action_type"), "send");

    facebook.postToWall({.name = "n"}, *this, {});
    EXPECT_EQ(field("picture"), "absent");
    EXPECT_EQ(field("link"), platform.deployment.links.storePage);
}

} // namespace
} // namespace virelle::test
