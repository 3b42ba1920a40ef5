/*
 * Plays the browser and the provider around the sign-in flow. The flow opens a page, whose address
 * the platform records; a test then requests the redirect address taken from it, and the flow
 * trades the code for a token at the loopback provider. Frames are run by hand, so minutes of
 * waiting pass without real time. Each outcome is added to one list, which shows double answers as
 * well as missing ones.
 */
#include "plugins/signin/OAuthFlow.h"

#include "engine/Runtime.h"
#include "plugins/signin/PageByHand.h"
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
    OAuthFlowTest() { provider.on("/token", {.body = R"({"access_token": "token"})"}); }

    void signIn() {
        flow.authorize("profile", *this, [this](const auto& tokens) {
            answers.push_back(tokens ? tokens->accessToken : "failure");
        });
    }

    /// Whether the page answered.
    bool browse(const std::string& url) {
        bool isAnswered = false;
        platform.network.request({.url = url}, *this, [&](const HttpResponse& response) {
            isAnswered = response.isSuccess();
        });
        // The first round delivers the redirect, the frames let the flow act on it, and the second
        // round completes the token request that may follow. Without the latter two, the answer
        // would not be in yet when this returns.
        platform.finishRequests();
        runFrames(10ms);
        platform.finishRequests();
        return isAnswered;
    }

    Runtime engine{{}};
    /// Whether some app on the device takes the page.
    bool hasBrowser = true;
    TestPlatform platform{[this](PlatformOptions& options) {
        // The flag is read when a page is opened and not when the platform is built, so a test may
        // change it at any time before signing in.
        options.openUrl = [this](const std::string& url, const UrlOpener::Opened& opened) {
            platform.openedUrls.push_back(url);
            opened(hasBrowser);
        };
    }};
    LoopbackServer provider;
    const Deployment::OAuthClient client{.clientId = "app",
                                         .authorizationUrl = provider.url("/authorize"),
                                         .tokenUrl = provider.url("/token")};
    PageByHand pageByHand;
    // Built last because it uses the platform, the client and the page declared above. A page that
    // a browser took is waited for two minutes.
    OAuthFlow flow{platform, client, pageByHand, 2min};
    std::vector<std::string> answers;
};

TEST_F(OAuthFlowTest, TakesOnlyTheCodeThatComesWithItsOwnState) {
    signIn();
    const std::string opened = platform.openedUrls.at(0);
    // A wrong state must neither reach the token address nor end the flow, since the genuine
    // redirect follows below.
    browse(queryValue(opened, "redirect_uri") + "?state=guess&code=forged");
    EXPECT_THAT(provider.requests(), IsEmpty());

    // The slash and the plus need escaping on the way. A bare plus in a form would be read as a
    // space.
    browse(redirectFrom(opened, "4/a+b"));
    const std::string form = provider.requests().at(0).body;
    EXPECT_EQ(queryValue(form, "code"), "4/a+b");
    // The verifier proves that the token request comes from whoever opened the page, so it must
    // not appear in the address the browser sees.
    EXPECT_THAT(opened, Not(HasSubstr(queryValue(form, "code_verifier"))));
    // Runs past the two minutes to show that the timeout adds no failure after the token.
    runFrames(3min);
    EXPECT_THAT(answers, ElementsAre("token"));
}

TEST_F(OAuthFlowTest, GivesUpWhenThePlayerNeverComesBack) {
    signIn();
    runFrames(3min);
    browse(redirectFrom(platform.openedUrls.at(0), "late"));
    EXPECT_THAT(answers, ElementsAre("failure"));
    EXPECT_THAT(provider.requests(), IsEmpty());
}

TEST_F(OAuthFlowTest, APageThatNoAppOpenedWaitsToBeOpenedByHand) {
    hasBrowser = false;
    int withdrawals = 0;
    pageByHand.withdrawn.connect(*this, [&] { ++withdrawals; });
    signIn();
    const std::string opened = platform.openedUrls.at(0);
    ASSERT_TRUE(pageByHand.page());
    EXPECT_EQ(pageByHand.page()->url, opened);
    EXPECT_EQ(pageByHand.page()->patience, 5min);

    // Beyond the browser's two minutes but still short of the five that a page opened by hand is
    // given.
    runFrames(4min + 50s);
    EXPECT_THAT(answers, IsEmpty()) << "the browser's own patience no longer counts";
    EXPECT_TRUE(browse(redirectFrom(opened, "by-hand")));
    EXPECT_EQ(queryValue(provider.requests().at(0).body, "code"), "by-hand");
    EXPECT_THAT(answers, ElementsAre("token"));
    EXPECT_FALSE(pageByHand.page());
    EXPECT_EQ(withdrawals, 1);
}

TEST_F(OAuthFlowTest, APageThatNoAppOpenedEndsInAFailureOrAtTheWordOfThePlayer) {
    hasBrowser = false;
    struct Case {
        const char* ending;
        std::function<void()> end;
        std::vector<std::string> answers;
    };
    // Running out of time reports one failure, while giving up is the player's own choice and
    // reports nothing.
    const Case cases[] = {{"time", [] { runFrames(5min + 10ms); }, {"failure"}},
                          {"give up", [this] { pageByHand.giveUp(); }, {}}};
    for (const Case& which : cases) {
        SCOPED_TRACE(which.ending);
        answers.clear();
        signIn();
        // The list of opened pages grows from case to case, so the latest page is the last one.
        const std::string opened = platform.openedUrls.back();
        which.end();
        EXPECT_FALSE(pageByHand.page());
        EXPECT_EQ(answers, which.answers);
        EXPECT_FALSE(browse(redirectFrom(opened, "late"))) << "the listener has gone";
        // Outlasts both time limits, so a timer left running would show up as an extra answer.
        runFrames(6min);
        EXPECT_EQ(answers, which.answers);
        EXPECT_THAT(provider.requests(), IsEmpty());
    }
}

} // namespace
} // namespace virelle::test
