/*
 * Sends requests straight to a local backend's identity and token services and checks their status
 * codes, error messages and tokens, in places with the app itself as the client. Time is part of
 * the input: the backend starts at a fixed date and a test moves it with setDate(), counted from
 * that start and not from the last move. The lifetimes of tokens, the hold after wrong passwords
 * and the hourly limit on new accounts can so be crossed without waiting. The helpers reduce a
 * reply to what a test compares, mostly an error message that is empty on success.
 */
#include "online/OnlineFixture.h"
#include "support/LocalBackend.h"

#include <functional>
#include <thread>

namespace virelle::test {
namespace {

using ::testing::IsEmpty;
using namespace std::chrono_literals;

constexpr EpochMilliseconds startDate{1'790'000'000'000};
constexpr EpochMilliseconds minute{60'000};
// In milliseconds like the others: 24 * 60 * 60,000 = 86,400,000.
constexpr EpochMilliseconds day{24 * 60 * minute};

/// The backend's identity service and token service, asked as any client may ask them.
struct IdentityServiceTest : ::testing::Test {
    // Points an app under test at this backend. The result holds a reference, so the backend has
    // to outlive the fixture's construction.
    static TestPlatform::Adjust at(LocalBackend& backend) {
        return [&backend](PlatformOptions& options) { options.deployment = backend.deployment(); };
    }

    // Returns the raw reply, for tests that need the status or the headers. The API key travels in
    // the query, not in the body.
    HttpResponse call(const std::string& operation, const Json& body) {
        const Deployment::Identity& identity = backend.deployment().identity;
        return backend.fetch({.method = "POST",
                              .url = identity.url + "identitytoolkit/v3/relyingparty/" + operation +
                                     "?key=" + identity.apiKey,
                              .headers = {{"Content-Type", "application/json"}},
                              .body = toJsonText(body)});
    }

    /// The reply's error message, or "" for a success.
    std::string refusalOf(const std::string& operation, const Json& body) {
        const HttpResponse reply = call(operation, body);
        if (reply.status == 200)
            return "";
        const Json error = parseJson(reply.body).value_or(Json())["error"];
        // The error form repeats the HTTP status as its code, so a reply with status 429 has to
        // say 429 in its body too.
        EXPECT_EQ(error["code"], reply.status) << reply.body;
        return error.value("message", "no error form: " + reply.body);
    }

    /// A new id token through the token service, or "" when the refresh token is refused.
    std::string refresh(const std::string& refreshToken) {
        const Deployment::Identity& identity = backend.deployment().identity;
        const HttpResponse reply = backend.fetch(
            {.method = "POST",
             .url = withQuery(identity.tokenUrl + "v1/token", {{"grant_type", "refresh_token"},
                                                               {"refresh_token", refreshToken},
                                                               {"key", identity.apiKey}})});
        // A refusal has no id_token member, which gives the empty string.
        return parseJson(reply.body).value_or(Json()).value("id_token", "");
    }

    // Uses a harmless account lookup as the probe; any status but 200 counts as not live.
    bool isLive(const std::string& idToken) {
        return call("getAccountInfo", {{"idToken", idToken}}).status == 200;
    }

    // The status is not checked here: when the sign-up is refused, the result holds the error form
    // and no tokens.
    Json signUp(const std::string& email, const std::string& password) {
        return parseJson(call("signupNewUser", {{"email", email}, {"password", password}}).body)
            .value_or(Json());
    }

    /// The server's date, so far past its start.
    void setDate(EpochMilliseconds sinceStart) { backend.setDate(startDate + sinceStart); }

    /// The answers of the backend may take longer than one pass.
    static void finish(OnlineFixture& on) {
        // The backend answers in real time, which settle() alone does not wait for. Twenty passes
        // with 20 ms after each give it at least 400 ms.
        for (int i = 0; i < 20; ++i) {
            on.settle();
            std::this_thread::sleep_for(20ms);
        }
    }

    // Few enough new accounts an hour for a test to reach the limit.
    LocalBackend backend{startDate, "DE", {{"accountsPerHour", 3}}};
};

TEST_F(IdentityServiceTest, TokensLapseAndANewPasswordOrADeletionEndsTheEarlierOnes) {
    const Json ann = signUp("ann@example.org", "first secret");
    const std::string oldRefresh = ann["refreshToken"];
    // Refreshing leaves the id token from the sign-up live, so two are live at once before the
    // password changes.
    const std::string refreshed = refresh(oldRefresh);
    ASSERT_TRUE(isLive(ann["idToken"]) && isLive(refreshed));

    // The change is made with the refreshed token, and its reply brings a new pair. The checks
    // below show that even the token which made the change is ended by it.
    const Json changed =
        parseJson(
            call("setAccountInfo", {{"idToken", refreshed}, {"password", "second secret"}}).body)
            .value_or(Json());
    const std::string idToken = changed.value("idToken", "");
    const std::string refreshToken = changed.value("refreshToken", "");
    EXPECT_EQ(changed["expiresIn"], "3600");
    EXPECT_FALSE(isLive(ann["idToken"]));
    EXPECT_FALSE(isLive(refreshed));
    EXPECT_EQ(refresh(oldRefresh), "");
    EXPECT_TRUE(isLive(idToken));

    // An id token lasts the hour it states; a refresh token a month from its last use.
    setDate(59 * minute);
    EXPECT_TRUE(isLive(idToken));
    setDate(61 * minute);
    EXPECT_FALSE(isLive(idToken));
    // Each use starts the month anew. Day 58 is 29 days after the use on day 29, so the token
    // still works; day 89 is 31 days after the use on day 58, so it has lapsed.
    setDate(29 * day);
    EXPECT_TRUE(isLive(refresh(refreshToken)));
    setDate(58 * day);
    EXPECT_TRUE(isLive(refresh(refreshToken)));
    setDate(89 * day);
    EXPECT_EQ(refresh(refreshToken), "");

    const Json bo = signUp("bo@example.org", "bos secret");
    // Deleting with a refreshed token shows that the id token from the sign-up and the refresh
    // token end as well, not just the one that was sent.
    const std::string bosToken = refresh(bo["refreshToken"]);
    ASSERT_EQ(call("deleteAccount", {{"idToken", bosToken}}).status, 200);
    EXPECT_EQ(refresh(bo["refreshToken"]), "");
    EXPECT_FALSE(isLive(bo["idToken"]));
}

TEST_F(IdentityServiceTest, TenWrongPasswordsHoldTheAccountForAQuarterOfAnHour) {
    signUp("ann@example.org", "ann's secret");
    signUp("bo@example.org", "bo's secret");
    const auto signIn = [&](const std::string& email, const std::string& password) {
        return refusalOf("verifyPassword", {{"email", email}, {"password", password}});
    };
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(signIn("ann@example.org", "a wrong guess"), "INVALID_LOGIN_CREDENTIALS");
    // Tries older than a quarter of an hour no longer count.
    setDate(16 * minute);
    // Nine more tries make 18 in total. If the first nine still counted, the account would be held
    // and the right password on the next line refused.
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(signIn("ann@example.org", "a wrong guess"), "INVALID_LOGIN_CREDENTIALS");
    ASSERT_EQ(signIn("ann@example.org", "ann's secret"), "");

    // The successful sign-in cleared the count. Had it not, the nine tries before it plus the
    // first of these would make ten, and the second would already be held. The tenth wrong try
    // still gets the ordinary refusal; the hold shows from the next one on.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(signIn("ann@example.org", "a wrong guess"), "INVALID_LOGIN_CREDENTIALS");
    EXPECT_EQ(signIn("ann@example.org", "ann's secret"), "TOO_MANY_ATTEMPTS_TRY_LATER");
    EXPECT_EQ(signIn("bo@example.org", "bo's secret"), "") << "only that account is held";

    // The app, given the right password, has to show the error dialog and must not take on an
    // account id.
    OnlineFixture app(at(backend));
    app.online.firebase.loginWithEmail({.email = "ann@example.org", .password = "ann's secret"});
    finish(app);
    EXPECT_TRUE(OnlineFixture::shows(app.core.getString(StringKey::NETWORK_REQUEST_ERROR)));
    EXPECT_FALSE(app.user.userData.firebaseId.has_value());

    // Minute 30 is 14 minutes after the wrong tries and minute 32 is 16 minutes after them. The
    // try refused at minute 30 does not prolong the hold, or the one at minute 32 would fail too.
    setDate(16 * minute + 14 * minute);
    EXPECT_EQ(signIn("ann@example.org", "ann's secret"), "TOO_MANY_ATTEMPTS_TRY_LATER");
    setDate(16 * minute + 16 * minute);
    EXPECT_EQ(signIn("ann@example.org", "ann's secret"), "");
}

TEST_F(IdentityServiceTest, AnAddressMakesAFewAccountsAnHour) {
    // The fixture allows three accounts an hour. A guest, an account with an email and another
    // guest use them up, so the fourth sign-up is the first to be refused.
    ASSERT_EQ(refusalOf("signupNewUser", Json::object()), "");
    ASSERT_EQ(refusalOf("signupNewUser", {{"email", "ann@example.org"}, {"password", "secret"}}),
              "");
    ASSERT_EQ(refusalOf("signupNewUser", Json::object()), "");
    const HttpResponse refused = call("signupNewUser", Json::object());
    EXPECT_EQ(refused.status, 429);
    // The header gives the wait in seconds. At most an hour is left, and the lower bound allows
    // the test ten minutes to get here; a missing header leaves 0 and fails it.
    int retryAfter = 0;
    for (const auto& [name, value] : refused.headers)
        if (name == "retry-after")
            retryAfter = std::stoi(value);
    EXPECT_GT(retryAfter, 3000);
    EXPECT_LE(retryAfter, 3600);
    EXPECT_EQ(refusalOf("signupNewUser", {{"email", "bo@example.org"}, {"password", "secret"}}),
              "TOO_MANY_ATTEMPTS_TRY_LATER");
    EXPECT_EQ(refusalOf("verifyPassword", {{"email", "ann@example.org"}, {"password", "secret"}}),
              "")
        << "signing in is not making an account";

    // The same refusal seen from the app: the success callback does not run, the error shows and
    // the busy indicator is gone.
    OnlineFixture app(at(backend));
    int signedIn = 0;
    app.online.firebase.signInAnonymous(app, [&] { ++signedIn; });
    finish(app);
    EXPECT_EQ(signedIn, 0);
    EXPECT_TRUE(OnlineFixture::shows(app.core.getString(StringKey::NETWORK_REQUEST_ERROR)));
    EXPECT_FALSE(app.ui.dialog.indicatorInFocus());

    setDate(61 * minute);
    EXPECT_EQ(refusalOf("signupNewUser", Json::object()), "");
}

TEST_F(IdentityServiceTest, EveryWayOfMakingAnAccountCountsAgainstTheLimitOfTheAddress) {
    // Makes a Facebook sign-in for the identity service out of the Parse sign-in fields, so both
    // services can be asked about the same player.
    const auto assertion = [&](const Json& fields) {
        const std::string token = fields["authData"]["facebook"]["access_token"];
        return Json{
            {"postBody", encodeQuery({{"access_token", token}, {"providerId", "facebook.com"}})},
            {"returnSecureToken", true}};
    };
    // Kept in a variable because the same player signs in again once the limit is reached.
    const Json known = backend.signInFields("Ann");
    ASSERT_EQ(refusalOf("verifyAssertion", assertion(known)), "");
    ASSERT_EQ(refusalOf("verifyAssertion", assertion(backend.signInFields("Bo"))), "");
    // Two accounts through the identity service and one through the Parse side reach the limit of
    // three together, so both sides share one count. 201 says that an account was made.
    ASSERT_EQ(backend.signUp("Cy").status, 201);

    // Stored as functions so that the requests go out in the loop below, after the limit has been
    // reached.
    const std::pair<std::string, std::function<int()>> makers[] = {
        {"a guest", [&] { return call("signupNewUser", Json::object()).status; }},
        {"an address",
         [&] {
             return call("signupNewUser", {{"email", "di@example.org"}, {"password", "secret"}})
                 .status;
         }},
        {"a new Facebook player",
         [&] { return call("verifyAssertion", assertion(backend.signInFields("Di"))).status; }},
        {"a new Parse player", [&] { return backend.signUp("Ed").status; }},
    };
    for (const auto& [who, make] : makers)
        EXPECT_EQ(make(), 429) << who;
    EXPECT_EQ(refusalOf("verifyAssertion", assertion(known)), "") << "a known player signs in";
    // The same name again finds the account made above, hence 200 and not 201, and the limit does
    // not apply.
    EXPECT_EQ(backend.signUp("Cy").status, 200);

    setDate(61 * minute);
    EXPECT_EQ(refusalOf("verifyAssertion", assertion(backend.signInFields("Di"))), "");
}

TEST_F(IdentityServiceTest, EveryFieldIsBoundAndNoInputFailsTheServer) {
    // Not const, since a new password ends the id token in use: the loop takes over the tokens
    // from the reply, or the later rows would be refused for their token.
    Json account = signUp("ann@example.org", "ann's secret");
    // "@example.org" has 12 characters, so 242 letters before it make an address of 254. One more
    // letter is refused.
    const std::string longestEmail = std::string(254 - 12, 'a') + "@example.org";
    // Each é takes two bytes in UTF-8, so the name has 100 characters in 200 bytes. It is accepted
    // and a 101st character is not, which shows that the limit counts characters, not bytes.
    const std::string longestName = [] {
        std::string name;
        for (int i = 0; i < 100; ++i)
            name += "é";
        return name;
    }();
    const struct {
        // The strings with a NUL inside are built with an explicit length, as a plain literal
        // would end at the NUL: "ann", the NUL and "@example.org" make 16.
        Json change;
        // Empty where the change is accepted. Accepted changes stay in force for the rows after
        // them and are read back after the loop.
        std::string refusal;
    } cases[] = {
        {{{"email", longestEmail}}, ""},
        {{{"email", "a" + longestEmail}}, "INVALID_EMAIL"},
        {{{"email", "no at sign"}}, "INVALID_EMAIL"},
        {{{"email", std::string("ann\0@example.org", 16)}}, "INVALID_EMAIL"},
        {{{"email", 5}}, "INVALID_EMAIL"},
        {{{"password", "sixsix"}}, ""},
        {{{"password", std::string(4096, 'p')}}, ""},
        {{{"password", "five5"}}, "WEAK_PASSWORD"},
        {{{"password", std::string(4097, 'p')}}, "PASSWORD_TOO_LONG"},
        {{{"password", "tab\tin it"}}, "WEAK_PASSWORD"},
        {{{"displayName", longestName}}, ""},
        {{{"displayName", longestName + "e"}}, "INVALID_DISPLAY_NAME"},
        {{{"displayName", "Ann\x07"}}, "INVALID_DISPLAY_NAME"},
        {{{"photoUrl", "https://example.org/ann.png"}}, ""},
        {{{"photoUrl", "file:///etc/passwd"}}, "INVALID_PHOTO_URL"},
        {{{"photoUrl", "https://example.org/" + std::string(2030, 'a')}}, "INVALID_PHOTO_URL"},
        {{{"photoUrl", "https://example.org/a b.png"}}, "INVALID_PHOTO_URL"},
        {{{"requestUri", std::string("x\0y", 3)}}, "INVALID_ARGUMENT"},
        {{{"displayName", std::string(90'000, 'A')}}, "INVALID_ARGUMENT"},
    };
    for (const auto& [change, refusal] : cases) {
        Json request = change;
        request["idToken"] = account["idToken"];
        const HttpResponse reply = call("setAccountInfo", request);
        const Json answer = parseJson(reply.body).value_or(Json());
        // A success is reduced to 200, as its body varies; a refusal is compared as a whole, so an
        // extra member in the error form fails too.
        const Json expected =
            refusal.empty() ? Json(200) : Json{{"error", {{"code", 400}, {"message", refusal}}}};
        EXPECT_EQ(reply.status == 200 ? Json(200) : answer, expected)
            << change.dump().substr(0, 80);
        // A new password comes with new tokens.
        if (answer.contains("idToken"))
            account = answer;
    }
    // The refused rows came after the accepted ones of their field, so finding the accepted values
    // here shows that a refusal changed nothing.
    const Json users =
        parseJson(call("getAccountInfo", {{"idToken", account["idToken"]}}).body).value_or(Json());
    EXPECT_EQ(users["users"][0]["email"], longestEmail);
    EXPECT_EQ(users["users"][0]["displayName"], longestName);
    EXPECT_EQ(users["users"][0]["photoUrl"], "https://example.org/ann.png");

    // The fields are bound wherever they come in.
    EXPECT_EQ(refusalOf("signupNewUser",
                        {{"email", std::string("bo\0@example.org", 15)}, {"password", "secret"}}),
              "INVALID_EMAIL");
    EXPECT_EQ(refusalOf("verifyPassword",
                        {{"email", std::string(90'000, 'a') + "@example.org"}, {"password", "x"}}),
              "INVALID_ARGUMENT");
    // The loop has changed this account's address to the longest one. A password of the wrong type
    // is refused like a weak one.
    EXPECT_EQ(refusalOf("verifyPassword", {{"email", longestEmail}, {"password", Json::array()}}),
              "WEAK_PASSWORD");
    // Goes past call(), which can only send well-formed JSON. The body breaks off after the colon
    // and has to give a 400, not a server error.
    const HttpResponse notJson =
        backend.fetch({.method = "POST",
                       .url = backend.deployment().identity.url +
                              "identitytoolkit/v3/relyingparty/getAccountInfo?key=" +
                              backend.deployment().identity.apiKey,
                       .body = "{\"idToken\":"});
    EXPECT_EQ(notJson.status, 400);
    // This endpoint takes the master key instead of the API key, yet it refuses an address with a
    // NUL in it just the same.
    const HttpResponse confirmed =
        backend.fetch({.method = "POST",
                       .url = backend.deployment().identity.url + "confirm",
                       .headers = {{"Authorization", "Bearer " + backend.masterKey()},
                                   {"Content-Type", "application/json"}},
                       .body = toJsonText({{"email", std::string("a\0@b", 4)}})});
    EXPECT_EQ(confirmed.status, 400);
}

} // namespace
} // namespace virelle::test
