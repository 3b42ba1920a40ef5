/*
 * Exercises a raw HTTP client in two parts. A Wire sends one request to a loopback server and
 * turns what comes back into an Answer, while an Attempt builds the text of a request, which is
 * checked here without a server.
 */
#include "support/Wire.h"

#include "hostile/Requests.h"
#include "support/LoopbackServer.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using namespace std::chrono_literals;
using Fault = LoopbackServer::Fault;

// What the hostile client takes for a failure: a 500, a connection closed without an answer, and
// no answer in time. An answer in chunks, or one that the connection ends, is whole.
TEST(Wire, TellsAnAnswerFromNoneAndWhenItCameWhole) {
    const struct {
        LoopbackServer::Reply reply;
        int status;
        std::string body;
        // Sets a stall apart from a hang-up: both give status 0 and an empty body.
        bool isTimedOut;
    } cases[] = {
        {{.status = 500, .body = "broken"}, 500, "broken", false},
        {{.body = "all of it", .fault = Fault::Unannounced}, 200, "all of it", false},
        {{.fault = Fault::HangUp}, 0, "", false},
        {{.body = "never", .fault = Fault::Stall}, 0, "", true},
        {{.body = "half of it", .fault = Fault::StallHalfway}, 0, "", true},
    };
    for (const auto& [reply, status, body, isTimedOut] : cases) {
        LoopbackServer server;
        server.on("/", reply);
        Wire wire(portOf(server.url()));
        const Answer answer = wire.exchange(requestHead("GET", "/a", ""), 500ms);
        EXPECT_EQ(answer.status, status) << body;
        EXPECT_EQ(answer.body, body);
        EXPECT_EQ(answer.isTimedOut, isTimedOut) << body;
    }
}

TEST(Attempt, SendsItsValuesAsTheyStandAndItsUpdatesAsOftenAsAsked) {
    Attempt attempt{.method = "POST", .path = "/database/.json"};
    // The marker puts the rest of the string into the body unquoted, which keeps digits a double
    // would lose: 1e400 overflows it. The # becomes the copy's number, or vanishes for a single
    // copy.
    attempt.json =
        nlohmann::json{{"a#", "\x01raw:1e400"}, {"b", "\x01raw:[\"x\\u0000\",9007199254740993]"}};
    EXPECT_EQ(attempt.bodyText(), R"({"a":1e400,"b":["x\u0000",9007199254740993]})");
    attempt.copies = 3;
    EXPECT_EQ(attempt.bodyText(),
              R"({"a0":1e400,"a1":1e400,"a2":1e400,"b":["x\u0000",9007199254740993]})");

    attempt.isChunked = true;
    attempt.chunkSize = 16;
    const std::string bytes = attempt.bytes();
    EXPECT_THAT(bytes, testing::HasSubstr("Transfer-Encoding: chunked\r\n"));
    // A chunk of length zero ends a chunked body.
    EXPECT_THAT(bytes, testing::EndsWith("\r\n0\r\n\r\n"));
    EXPECT_THAT(bytes, testing::Not(testing::HasSubstr("Content-Length")));
}

} // namespace
} // namespace virelle::test
