/*
 * Runs the app's identity sign-ins against a local backend and checks the player's record, the
 * stored files, the credential storage and the backend's database. A sign-in starts on the bridge
 * or on Auth, passes through a browser page for Google and Facebook, and ends once repeated settle
 * passes have let the answers in. The fixture owns the backend and the first app, and searches
 * that app's files and log for secrets.
 */
#include "core/store/LocalStore.h"
#include "online/OnlineFixture.h"
#include "online/firebase/Auth.h"
#include "plugins/credentials/CredentialStore.h"
#include "support/LocalBackend.h"

#include <thread>

namespace virelle::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

/// The identity-era accounts against the backend's own identity service and database.
struct IdentityAccountsTest : ::testing::Test {
    // Points a fixture at the backend's deployment. The lambda holds the backend by reference and
    // reads it when it is applied, so the backend has to exist by then.
    static TestPlatform::Adjust at(LocalBackend& backend) {
        return [&backend](PlatformOptions& options) {
            options.deployment = backend.deployment();
            options.debugMode = true;
        };
    }

    // Collects what the first app prints once it has been built; the log of a later run is not
    // collected.
    IdentityAccountsTest() {
        app.platform.log.printed.connect(
            app, [this](std::string_view line) { printed += std::string(line) + "\n"; });
    }

    Json at(const std::string& path) { return backend.databaseValue(path); }

    /// Runs until the app has opened the sign-in page, and signs in there.
    void signInOnThePage(OnlineFixture& on, const std::string& name) {
        for (int i = 0; i < 100 && on.platform.openedUrls.empty(); ++i)
            on.settle();
        // A fatal check ends only this helper, and the calling test goes on with its next line.
        ASSERT_FALSE(on.platform.openedUrls.empty());
        backend.signIn(on.platform.openedUrls.back(), name);
        on.platform.openedUrls.clear();
        // The browser's return and the backend's answers take longer on a busy machine.
        for (int i = 0; i < 500 && !on.user.userData.firebaseId; ++i) {
            // At most 500 turns with 20 ms of sleep, so ten seconds beside the work itself. A
            // record that already has a firebaseId skips the loop.
            on.settle();
            std::this_thread::sleep_for(20ms);
        }
        // The loop stops at the id alone; these passes let the rest of the sign-in finish, such as
        // the database entries that a test reads next.
        finish(on);
    }

    /// The answers of the backend may take longer than one pass.
    static void finish(OnlineFixture& on) {
        // Nothing stops this early: 20 turns of 20 ms take at least 0.4 seconds at each call.
        for (int i = 0; i < 20; ++i) {
            on.settle();
            std::this_thread::sleep_for(20ms);
        }
    }

    /// Every file of the documents folder, whole.
    std::string storedFiles(OnlineFixture& on) const {
        std::string all;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(on.platform.folders.documents)) {
            if (entry.is_regular_file())
                all += readFile(entry.path()).value_or("");
        }
        return all;
    }

    // Fails for a missing secret, since there would be nothing to search for. It looks for the
    // exact text in the first app's documents and log, so it must be called before firstRun is
    // reset. The credential storage is left out, as secrets may be there.
    void expectKeptSecret(const std::optional<std::string>& secret) {
        ASSERT_TRUE(secret.has_value());
        EXPECT_THAT(storedFiles(app), Not(HasSubstr(*secret)));
        EXPECT_THAT(printed, Not(HasSubstr(*secret)));
    }

    // Declared first because the app is built from its deployment, which also makes it go last,
    // after the app that talks to it.
    LocalBackend backend{1'790'000'000'000};
    /// One app runs at a time: a test that starts the next run ends this one.
    std::unique_ptr<OnlineFixture> firstRun = std::make_unique<OnlineFixture>(at(backend));
    // This and the next two references point into the first run, so none may be used after
    // firstRun is reset.
    OnlineFixture& app = *firstRun;
    FirebaseBridge& firebase = app.online.firebase;
    UserData& record = app.user.userData;
    std::string printed;
};

TEST_F(IdentityAccountsTest, GoogleSignInLastsIntoTheNextRunUntilSignOut) {
    int signedIn = 0;
    firebase.loginGoogle({.loginCallback = {app, [&] { ++signedIn; }}});
    signInOnThePage(app, "Ann");
    EXPECT_EQ(signedIn, 1);
    EXPECT_FALSE(app.ui.dialog.indicatorInFocus());
    ASSERT_TRUE(record.firebaseId.has_value());
    EXPECT_EQ(record.providerId, Provider::Google);
    EXPECT_EQ(record.displayName, "Ann");
    ASSERT_TRUE(record.googleId.has_value());
    EXPECT_EQ(at("IdReference/" + *record.googleId), *record.firebaseId);
    EXPECT_EQ(at("Users/" + *record.firebaseId)["uid"], *record.firebaseId);
    CredentialStore& secrets = app.plugins.credentials;
    const auto refreshToken = secrets.load(Auth::refreshTokenName);
    expectKeptSecret(refreshToken);
    expectKeptSecret(secrets.load(identitySecret::accessToken));
    expectKeptSecret(backend.databaseSecret());
    expectKeptSecret(backend.deployment().identity.apiKey);

    // The next run finds the account in its file and the token in the credential storage.
    std::map<std::string, std::string> files;
    for (const char* file : {"User.data", Auth::credentialsFile})
        files[file] = readFile(app.platform.folders.documents / file).value_or("");
    firstRun.reset();
    OnlineFixture next{at(backend)};
    // The next run has its own folders and credential storage, so files and token are carried over
    // by hand. writeFileAtomically gives a true value on failure, hence ASSERT_FALSE.
    for (const auto& [file, content] : files)
        ASSERT_FALSE(writeFileAtomically(next.platform.folders.documents / file, content));
    next.plugins.credentials.save(Auth::refreshTokenName, refreshToken.value());
    // The fixture was built before the files were there, so the record has to be loaded now for
    // quickLogin to find the account.
    next.user.load();
    int quick = 0;
    next.online.firebase.quickLogin(next, [&] { ++quick; });
    EXPECT_FALSE(next.ui.dialog.indicatorInFocus()) << "a quick sign-in shows nothing";
    finish(next);
    EXPECT_EQ(quick, 1);
    EXPECT_TRUE(next.online.firebase.auth().isLoginedIn());
    EXPECT_THAT(next.platform.openedUrls, IsEmpty());

    next.online.firebase.signOut();
    finish(next);
    EXPECT_FALSE(next.user.userData.firebaseId.has_value());
    EXPECT_FALSE(next.online.firebase.auth().isLoginedIn());
    EXPECT_FALSE(next.plugins.credentials.load(Auth::refreshTokenName));
    EXPECT_FALSE(next.core.store.fileExists(Auth::credentialsFile));
    // The sign-out must reach the saved record too, or the account would be back in the following
    // run.
    EXPECT_FALSE(next.stored().userData.firebaseId.has_value());
}

TEST_F(IdentityAccountsTest, FacebookAndGuestSignInsAndADeletedAccount) {
    firebase.loginFacebook();
    signInOnThePage(app, "Cy");
    EXPECT_EQ(record.providerId, Provider::Facebook);
    ASSERT_TRUE(record.facebookId.has_value());
    EXPECT_EQ(record.displayName, "Cy");
    const std::string facebookAccount = record.firebaseId.value();
    EXPECT_EQ(at("IdReference/" + *record.facebookId), facebookAccount);
    EXPECT_FALSE(app.ui.dialog.indicatorInFocus());

    std::optional<AuthAnswer> deleted;
    firebase.auth().deleteAccount(app, [&](const AuthAnswer& answer) { deleted = answer; });
    finish(app);
    ASSERT_TRUE(deleted.has_value());
    EXPECT_FALSE(deleted->isError) << deleted->error;
    EXPECT_FALSE(firebase.auth().isLoginedIn());
    EXPECT_FALSE(app.core.store.fileExists(Auth::credentialsFile));

    int signedIn = 0;
    firebase.signInAnonymous(app, [&] { ++signedIn; });
    finish(app);
    EXPECT_EQ(signedIn, 1);
    EXPECT_EQ(record.providerId, Provider::Anonymous);
    EXPECT_EQ(record.displayName, "Guest");
    EXPECT_NE(record.firebaseId, facebookAccount);
}

TEST_F(IdentityAccountsTest, AnEmailSignInKeepsTheGivenPasswordOutOfEveryFile) {
    firebase.createUserWithEmailPassword(
        {.email = "bo@example.org", .password = "first secret", .displayName = "Bo"});
    finish(app);
    EXPECT_EQ(record.providerId, Provider::Email);
    EXPECT_EQ(record.displayName, "Bo");
    // Kept to show that the later sign-in by email returns to this account and not to Di's.
    const std::string account = record.firebaseId.value();
    firebase.createUserWithEmailPassword(
        {.email = "di@example.org", .password = "other secret", .displayName = "Di"});
    finish(app);
    firebase.signOut();
    // Checked without finish, so the password has to be gone by the time signOut returns.
    EXPECT_FALSE(app.plugins.credentials.load(identitySecret::password));

    // This sign-in keeps its own password, not the one of the last sign-up.
    int signedIn = 0;
    firebase.loginWithEmail({.callbacks = {.loginCallback = {app, [&] { ++signedIn; }}},
                             .email = "bo@example.org",
                             .password = "first secret",
                             .displayName = "Bo"});
    finish(app);
    EXPECT_EQ(signedIn, 1);
    EXPECT_EQ(record.firebaseId, account);
    EXPECT_EQ(app.plugins.credentials.load(identitySecret::password), "first secret");
    expectKeptSecret("first secret");
    expectKeptSecret("other secret");

    firebase.loginWithEmail({.email = "bo@example.org", .password = "wrong secret"});
    finish(app);
    EXPECT_TRUE(OnlineFixture::shows(app.core.getString(StringKey::NETWORK_REQUEST_ERROR)));
    EXPECT_FALSE(app.ui.dialog.indicatorInFocus());
}

TEST_F(IdentityAccountsTest, ANewAddressSignsInOnlyOnceItIsConfirmed) {
    Auth& auth = firebase.auth();
    // Turns an Auth call into a plain result: it passes in a callback, lets finish run the
    // exchange and returns what came. No answer becomes an error, so silence can't pass for
    // success.
    const auto ask = [&](const std::function<void(Auth::OnAnswer)>& call) {
        std::optional<AuthAnswer> answer;
        call([&](const AuthAnswer& given) { answer = given; });
        finish(app);
        return answer.value_or(AuthAnswer{.isError = true, .error = "no answer"});
    };
    const std::string email = "eve@example.org";
    EXPECT_EQ(ask([&](auto on) { auth.createAccount(email, "secret12", app, on); }).response,
              "email sent");
    EXPECT_TRUE(auth.isLoginedIn());
    EXPECT_FALSE(auth.haveRefreshToken()) << "only a run that starts with one has one";
    // The last argument makes a confirmed address a condition: the same call is refused here and
    // gives "logined" after the confirmation below.
    EXPECT_EQ(ask([&](auto on) { auth.login(email, "secret12", app, on, true); }).error,
              "email not verified");
    EXPECT_EQ(ask([&](auto on) { auth.resetPassword(email, app, on); }).response, "password sent");

    // No mail leaves; the backend's owner confirms the address instead.
    const Deployment& deployment = backend.deployment();
    // Goes straight to the backend with its master key. The app takes no part, so only a fresh
    // answer from the backend can let the next login through.
    const HttpResponse confirmed =
        backend.fetch({.method = "POST",
                       .url = deployment.identity.url + "confirm",
                       .headers = {{"Authorization", "Bearer " + backend.masterKey()},
                                   {"Content-Type", "application/json"}},
                       .body = toJsonText({{"email", email}})});
    ASSERT_TRUE(confirmed.isSuccess()) << confirmed.body;
    EXPECT_EQ(ask([&](auto on) { auth.login(email, "secret12", app, on, true); }).response,
              "logined");
    EXPECT_EQ(
        ask([&](auto on) { auth.setAccountInfo("Eve", email, "secret34", app, on); }).response,
        "info set");
    // The new password ended the earlier tokens; the app goes on with those of the reply.
    EXPECT_FALSE(ask([&](auto on) { auth.getAccountInfo(app, on); }).isError);
    EXPECT_EQ(ask([&](auto on) { auth.login(email, "secret34", app, on); }).response, "logined");

    EXPECT_FALSE(ask([&](auto on) { auth.uploadUserData({{"level", 3}}, app, on); }).isError);
    EXPECT_EQ(ask([&](auto on) { auth.getUserData(app, on); }).response, R"({"level":3})");
    expectKeptSecret("secret34");
}

TEST_F(IdentityAccountsTest, AnAccountIsDeletedOnlyByTheHolderOfItsToken) {
    const Deployment::Identity& identity = backend.deployment().identity;
    // Posts to the identity service without the app, so the test can choose which token goes with
    // which account.
    const auto call = [&](const std::string& operation, const Json& body) {
        return backend.fetch({.method = "POST",
                              .url = identity.url + "identitytoolkit/v3/relyingparty/" + operation +
                                     "?key=" + identity.apiKey,
                              .headers = {{"Content-Type", "application/json"}},
                              .body = toJsonText(body)});
    };
    // An empty body signs up an account without email or password. Two are needed, so that one's
    // token can be tried on the other.
    const Json ann = Json::parse(call("signupNewUser", Json::object()).body);
    const Json bo = Json::parse(call("signupNewUser", Json::object()).body);
    const HttpResponse refused =
        call("deleteAccount", {{"idToken", ann["idToken"]}, {"localId", bo["localId"]}});
    EXPECT_EQ(refused.status, 403);
    // Ann's valid token with Bo's id gets 403, while Bo's id with no token at all gets 400.
    EXPECT_EQ(call("deleteAccount", {{"localId", bo["localId"]}}).status, 400);
    // Bo's account has survived both attempts; its own token then removes it and is of no use
    // afterwards.
    EXPECT_TRUE(call("getAccountInfo", {{"idToken", bo["idToken"]}}).isSuccess());
    EXPECT_TRUE(call("deleteAccount", {{"idToken", bo["idToken"]}}).isSuccess());
    EXPECT_FALSE(call("getAccountInfo", {{"idToken", bo["idToken"]}}).isSuccess());
}

TEST_F(IdentityAccountsTest, AForgedProviderTokenGetsNoAccount) {
    for (const char* provider : {"google.com", "facebook.com"}) {
        // Declared inside the loop, so the answer for google.com can't stand in for a missing one
        // for facebook.com.
        std::optional<AuthAnswer> answer;
        firebase.auth().loginWithSocial("forged token", provider, app,
                                        [&](const AuthAnswer& given) { answer = given; });
        finish(app);
        ASSERT_TRUE(answer.has_value());
        EXPECT_TRUE(answer->isError);
        EXPECT_THAT(answer->error, HasSubstr("INVALID_IDP_RESPONSE"));
    }
    // A refused sign-in leaves no session, no credentials file and no refresh token.
    EXPECT_FALSE(firebase.auth().isLoginedIn());
    EXPECT_FALSE(app.core.store.fileExists(Auth::credentialsFile));
    EXPECT_FALSE(app.plugins.credentials.load(Auth::refreshTokenName));
}

} // namespace
} // namespace virelle::test
