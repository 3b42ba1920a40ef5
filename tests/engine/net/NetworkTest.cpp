/*
 * Sends real requests to a server on the loopback interface that can be told to answer badly, and
 * checks what the caller hears and what is left on disk. A request only starts the exchange;
 * answers are delivered later, while the network is pumped or finishRequests runs, and collect
 * gathers them in responses. Each request has an owner and is heard only while that owner lives. A
 * response with isError set means that no usable answer came, whereas an HTTP error status is an
 * ordinary answer.
 */
#include "engine/net/Network.h"

#include "engine/Runtime.h"
#include "engine/display/Group.h"
#include "engine/net/Url.h"
#include "support/LoopbackServer.h"
#include "support/TestPlatform.h"

#include <gmock/gmock.h>

#include <thread>

namespace virelle::test {
namespace {

using Fault = LoopbackServer::Fault;
using testing::ElementsAre;

class NetworkTest : public testing::Test {
protected:
    Network::OnResponse collect() {
        return [this](const HttpResponse& response) { responses.push_back(response); };
    }

    // The first check guards the rule that nothing is answered from inside the asking call. Taking
    // the vector out leaves it empty for the next request, and at(0) throws if no answer came.
    HttpResponse awaitResponse() {
        EXPECT_THAT(responses, testing::IsEmpty()) << "answered from inside the call";
        platform.finishRequests();
        EXPECT_EQ(responses.size(), 1u);
        return std::exchange(responses, {}).at(0);
    }

    HttpResponse fetch(const HttpRequest& request) {
        network.request(request, owner, collect());
        return awaitResponse();
    }

    LoopbackServer server;
    TestPlatform platform;
    // Refers into platform and so has to be declared after it, as does songs, whose path is built
    // from it.
    Network& network = platform.network;
    Scope owner;
    std::vector<HttpResponse> responses;
    const Path songs = platform.folders.documents / "songs";
};

TEST_F(NetworkTest, AnErrorStatusIsAnAnswerWithItsBody) {
    for (const int status : {200, 400, 401, 404, 500}) {
        // A reply set for / also serves the paths below it, such as the /a asked for here.
        server.on("/", {.status = status, .body = "why"});
        const HttpResponse response = fetch({.method = "PUT",
                                             .url = server.url("/a?q=x%2By"),
                                             .headers = {{"X-Key", "k"}},
                                             .body = "{}"});
        EXPECT_FALSE(response.isError) << status;
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.body, "why");
    }
    // The query arrives still encoded and the header name in lower case.
    const auto sent = server.requests().at(0);
    EXPECT_EQ(sent.method + sent.path + sent.query + sent.headers.at("x-key") + sent.body,
              "PUT/aq=x%2Byk{}");
}

TEST_F(NetworkTest, FailuresOfTransportAreErrorsThatDoNotQuoteTheAddress) {
    server.on("/hang-up", {.fault = Fault::HangUp});
    server.on("/cut", {.body = "0123456789", .fault = Fault::CutShort});
    server.on("/stall", {.fault = Fault::Stall});
    // The file's name and the query added below both hold the word that no error message may
    // repeat. The file exists, yet asking for it has to fail.
    const std::string localFile = "file://" + putFile(platform.root / "secret").string();
    for (const std::string& url : {LoopbackServer::refusingUrl(), server.url("/hang-up"),
                                   server.url("/cut"), server.url("/stall"), localFile}) {
        const HttpResponse response = fetch({.url = url + "?secret", .bounds = {.silence = 300ms}});
        EXPECT_TRUE(response.isError) << url;
        EXPECT_THAT(response.errorMessage, testing::Not(testing::HasSubstr("secret")));
    }
}

TEST_F(NetworkTest, KeysStayOffPlainHttpAndOtherOrigins) {
    LoopbackServer other;
    other.on("/", {.body = "elsewhere"});
    server.on("/away", {.status = 307, .headers = {{"Location", other.url()}}});
    server.on("/moved", {.status = 302, .headers = {{"Location", "/here"}}});
    server.on("/here", {.body = "here"});

    EXPECT_TRUE(fetch({.url = server.url("/away"), .carriesKeys = true}).isError);
    // Has to be checked before the request without keys, which does follow the redirect and
    // reaches the other server.
    EXPECT_TRUE(other.requests().empty());
    EXPECT_EQ(fetch({.url = server.url("/moved"), .carriesKeys = true}).body, "here");
    EXPECT_EQ(fetch({.url = server.url("/away")}).body, "elsewhere");
    EXPECT_EQ(fetch({.url = "http://example.invalid/", .carriesKeys = true}).errorMessage,
              "keys travel only over HTTPS");
    // What stands before the @ is user information, so the host is example.invalid. The next
    // address merely begins with localhost.
    EXPECT_FALSE(isHttpsOrLoopback("http://127.0.0.1@example.invalid/"));
    EXPECT_FALSE(isHttpsOrLoopback("http://localhost.example.invalid/"));
    EXPECT_TRUE(isHttpsOrLoopback("https://example.invalid/"));
}

TEST(Url, AnOriginIsSchemeHostAndPort) {
    // Paths do not count, and 443 is the default port of https, so naming it changes nothing.
    // Another scheme, port or host does, even a subdomain, and an empty address matches no origin.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"https://a.example/parse/", "https://a.example/other", true},
        {"https://a.example/", "https://a.example:443/", true},
        {"https://a.example/", "http://a.example/", false},
        {"https://a.example/", "https://a.example:8443/", false},
        {"https://a.example/", "https://b.a.example/", false},
        {"https://a.example/", "https://a.example@b.example/", false},
        {"https://a.example/", "", false},
    };
    for (const auto& [url, other, isSame] : cases)
        EXPECT_EQ(isSameOrigin(url, other), isSame) << url << " " << other;
}

TEST_F(NetworkTest, OnlyAWholeSuccessfulDownloadReplacesTheFile) {
    const std::string song(300'000, 'x');
    TransferProgress progress;
    const auto download = [&](const LoopbackServer::Reply& reply) {
        server.on("/", reply);
        network.download({.url = server.url()}, songs / "a", owner, collect(),
                         [&](const TransferProgress& latest) { progress = latest; });
        return awaitResponse();
    };

    EXPECT_TRUE(download({.body = song}).isSuccess());
    EXPECT_EQ(progress.bytesTransferred, 300'000);
    EXPECT_EQ(progress.bytesEstimated, 300'000);
    EXPECT_EQ(download({.status = 404, .body = "not here"}).status, 404);
    EXPECT_TRUE(download({.body = "another song", .fault = Fault::CutShort}).isError);
    // Neither the 404 nor the answer cut short may have touched the first song, and the single
    // entry below shows that no partial file was left beside it.
    EXPECT_EQ(readFile(songs / "a"), song);
    EXPECT_EQ(listFolder(songs).size(), 1u);
}

TEST_F(NetworkTest, AnAnswerPastItsLimitFailsAndStoresNothing) {
    for (const Fault fault : {Fault::None, Fault::Unannounced}) {
        server.on("/", {.body = std::string(1000, 'x'), .fault = fault});
        // The limit is inclusive: 1000 admits a body of exactly 1000 bytes, and 999 turns the same
        // body into an error.
        EXPECT_EQ(fetch({.url = server.url(), .bounds = {.sizeLimit = 1000}}).body.size(), 1000u);
        const HttpResponse tooLong = fetch({.url = server.url(), .bounds = {.sizeLimit = 999}});
        EXPECT_EQ(tooLong.errorMessage, "the answer is too long");
        EXPECT_TRUE(tooLong.isTooLong);
    }
    // The server still gives the last reply of the loop, so this download meets
    // Fault::Unannounced.
    network.download({.url = server.url(), .bounds = {.sizeLimit = 999}}, songs / "a", owner,
                     collect());
    EXPECT_TRUE(awaitResponse().isError);
    EXPECT_TRUE(listFolder(songs).empty());
}

TEST_F(NetworkTest, AnAnswerThatNeverEndsFailsAtItsLimitAndLeavesNothing) {
    constexpr std::int64_t limit = 1 << 20;
    server.on("/", {.body = "[", .fault = Fault::Endless});
    for (const char* method : {"GET", "POST"}) {
        network.request({.method = method, .url = server.url(), .bounds = {.sizeLimit = limit}},
                        owner, collect());
        EXPECT_EQ(awaitResponse().errorMessage, "the answer is too long") << method;
    }
    network.download({.url = server.url(), .bounds = {.sizeLimit = limit}}, songs / "a", owner,
                     collect());
    EXPECT_TRUE(awaitResponse().isTooLong);
    EXPECT_TRUE(listFolder(songs).empty());
    EXPECT_TRUE(server.streamsEnd()) << "the connections are still read";
    // At least 1 << 20 bytes went out on each stream, so the answers were not turned down at the
    // start but ran until the limit stopped them.
    for (const auto& stream : server.streams())
        EXPECT_GE(stream.bytesSent, limit);
}

TEST_F(NetworkTest, AnAnswerThatTricklesEndsAtItsDeadlineAndLeavesNothing) {
    server.on("/", {.body = "[", .fault = Fault::Trickle});
    // However long a silence may be, the deadline holds.
    const ReplyBounds bounds{.silence = 1h, .deadline = 10s};
    network.request({.url = server.url(), .bounds = bounds}, owner, collect());
    network.download({.url = server.url(), .bounds = bounds}, songs / "a", owner, collect());
    // The first pump waits for the new requests, in real time that does not count.
    for (int pumps = 0; pumps < 10; ++pumps)
        network.pump(1s);
    // Ten pumps have counted nine seconds, since the first one counts for nothing. The next makes
    // it ten and meets the deadline of both requests.
    EXPECT_TRUE(responses.empty());
    network.pump(1s);
    ASSERT_EQ(responses.size(), 2u);
    for (const HttpResponse& response : responses)
        EXPECT_EQ(response.errorMessage, "timed out");
    EXPECT_TRUE(listFolder(songs).empty());
    EXPECT_TRUE(server.streamsEnd());
}

TEST_F(NetworkTest, ADownloadThatCannotBeStoredIsAnError) {
    server.on("/", {.body = "song"});
    // The file takes the path of the download folder, so that folder cannot be made.
    putFile(songs, "a file where the folder should be");
    network.download({.url = server.url()}, songs / "a", owner, collect());
    EXPECT_TRUE(awaitResponse().isError);
}

TEST_F(NetworkTest, ADownloadCancelledHalfwayLeavesNothing) {
    server.on("/", {.body = std::string(1000, 'x'), .fault = Fault::StallHalfway});
    RequestId id{};
    // The progress callback reads id by reference, which works only because it runs from
    // finishRequests, after the assignment.
    id = network.download({.url = server.url()}, songs / "a", owner, collect(),
                          [&](const TransferProgress&) { network.cancel(id); });
    platform.finishRequests();
    // A cancelled request stays silent: its owner does not even get an error.
    EXPECT_TRUE(responses.empty());
    EXPECT_TRUE(listFolder(songs).empty());
}

TEST_F(NetworkTest, UploadsAFileOrFailsWithoutOne) {
    server.on("/", {});
    network.upload({.url = server.url()}, putFile(songs / "a", "notes"), owner, collect());
    EXPECT_TRUE(awaitResponse().isSuccess());
    network.upload({.url = server.url()}, songs / "missing", owner, collect());
    EXPECT_TRUE(awaitResponse().isError);
    // The missing file has to be noticed before anything is sent, so the server knows of one
    // upload only.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].body, "notes");
}

TEST_F(NetworkTest, PumpDeliversInTheOrderOfAsking) {
    LoopbackServer slow;
    slow.handle("/", [](const auto&) {
        std::this_thread::sleep_for(50ms);
        return LoopbackServer::Reply{.status = 201};
    });
    // The first server takes 50 ms, the second has no reply set and gives 404, and the last
    // address fails without any status. One pump must still bring all three in the order asked,
    // though the first is the slowest.
    for (const std::string& url : {slow.url(), server.url(), std::string("nowhere")})
        network.request({.url = url}, owner, collect());
    network.pump();
    const auto status = [](int code) { return testing::Field(&HttpResponse::status, code); };
    EXPECT_THAT(responses, ElementsAre(status(201), status(404), status(0)));
}

TEST_F(NetworkTest, AReplyMayRemoveItsOwnerWhichThenHearsNoMore) {
    Runtime runtime({});
    Group& popup = stage().add<Group>();
    int heard = 0;
    for (int count = 0; count < 2; ++count) {
        network.request({.url = server.url()}, popup, [&](const HttpResponse&) {
            // The popup has to stay readable until its callback returns, though it no longer
            // counts as alive. The first reply then adds 1, where a popup still alive would add
            // 100, and the second is dropped with its owner; otherwise heard would be 2.
            popup.removeSelf();
            heard += popup.isAlive() ? 100 : 1;
        });
    }
    platform.finishRequests();
    EXPECT_EQ(heard, 1);
}

} // namespace
} // namespace virelle::test
