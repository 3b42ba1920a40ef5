#include "plugins/signin/OAuthFlow.h"

#include "engine/Runtime.h"
#include "support/Browser.h"
#include "support/Frames.h"
#include "support/LoopbackServer.h"
#include "support/TestPlatform.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

struct OAuthFlowTest : ::testing::Test, Owner {
    OAuthFlowTest() {
        provider.on("/token", {.body = R"({"access_token": "token"})"});
        flow.authorize("profile", *this, [this](const auto& tokens) {
            answers.push_back(tokens ? tokens->accessToken : "failure");
        });
    }

    void browse(const std::string& url) {
        platform.network.request({.url = url}, *this, {});
        platform.finishRequests();
        runFrames(10ms);
        platform.finishRequests();
    }

    Runtime engine{{}};
    TestPlatform platform;
    LoopbackServer provider;
    const Deployment::OAuthClient client{.clientId = "app",
                                         .authorizationUrl = provider.url("/authorize"),
                                         .tokenUrl = provider.url("/token")};
    OAuthFlow flow{platform, client, 2min};
    std::vector<std::string> answers;
};

TEST_F(OAuthFlowTest, TakesOnlyTheCodeThatComesWithItsOwnState) {
    const std::string opened = platform.openedUrls.at(0);
    browse(queryValue(opened, "redirect_uri") + "?state=guess&code=forged");
    EXPECT_THAT(provider.requests(), IsEmpty());

    browse(redirectFrom(opened, "4/a+b"));
    const std::string form = provider.requests().at(0).body;
    EXPECT_EQ(queryValue(form, "code"), "4/a+b");
    EXPECT_THAT(opened, Not(HasSubstr(queryValue(form, "code_verifier"))));
    runFrames(3min);
    EXPECT_THAT(answers, ElementsAre("token"));
}

TEST_F(OAuthFlowTest, GivesUpWhenThePlayerNeverComesBack) {
    runFrames(3min);
    browse(redirectFrom(platform.openedUrls.at(0), "late"));
    EXPECT_THAT(answers, ElementsAre("failure"));
    EXPECT_THAT(provider.requests(), IsEmpty());
}

} // namespace
} // namespace virelle::test
