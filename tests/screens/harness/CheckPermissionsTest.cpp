/*
 * Runs CheckPermissions against a fake system whose answers the test sends by hand. A check either
 * grants at once, or shows an explanation, then asks the system, and then answers each waiting
 * caller. The answers collect in one list, so a missing or doubled answer shows up as a wrong
 * length. The fixture starts the app once and builds a new checker for each platform and version.
 */
#include "screens/harness/CheckPermissions.h"

#include "core/files/RuntimePermissions.h"
#include "engine/system/SystemInfo.h"
#include "support/ScreenTest.h"

namespace virelle::test {
namespace {

using namespace ::testing;

constexpr char internet[] = "android.permission.INTERNET";

/// The system's side, which answers when the test says so.
struct FakeSystem : RuntimePermissions {
    bool isPermissionGranted(const std::string&) const override { return isGranted; }
    void requestPermission(const std::string& permission,
                           std::function<void(const PermissionAnswer&)> onAnswer) override {
        requested.push_back(permission);
        // The callback is kept instead of called, so a test can look at the state between request
        // and answer. A second request replaces the first callback.
        pending = std::move(onAnswer);
    }

    bool isGranted = false;
    std::vector<std::string> requested;
    std::function<void(const PermissionAnswer&)> pending;
};

class CheckPermissionsTest : public ScreenTest {
protected:
    CheckPermissions& checker(const std::string& version,
                              OperatingSystem platform = OperatingSystem::Android) {
        // The app is started only once, because a test may ask for several checkers and each one
        // needs the running services and view.
        if (!started)
            start();
        started = true;
        device = {.platform = platform, .platformVersion = version};
        // Replaces any earlier checker, so a reference from a previous call is no longer valid.
        checks.emplace(services().ui, view(), system, device);
        return *checks;
    }
    CheckPermissions::Answer keep() {
        return [this](const PermissionCheck& check) { answers.push_back(check); };
    }

    bool started = false;
    FakeSystem system;
    SystemInfo device;
    std::optional<CheckPermissions> checks;
    std::vector<PermissionCheck> answers;
};

TEST_F(CheckPermissionsTest, GrantsAtOnceWhereNothingIsAsked) {
    // The system reports nothing as granted here, so each grant comes from the platform and
    // version alone. Android 5.1 lies below the first version that asks, and "beta" has no leading
    // number to compare.
    const struct {
        OperatingSystem platform;
        std::string version;
    } cases[] = {{OperatingSystem::Ios, "17.2"},
                 {OperatingSystem::Android, "5.1"},
                 {OperatingSystem::Android, "beta"},
                 {OperatingSystem::Linux, "10"}};
    for (const auto& unasked : cases) {
        answers.clear();
        checker(unasked.version, unasked.platform).checkPermissionGranted("internet", keep());
        EXPECT_THAT(answers, ElementsAre(PermissionCheck{.granted = true})) << unasked.version;
    }
    EXPECT_THAT(system.requested, IsEmpty());
    EXPECT_EQ(topPopup(), "");
}

TEST_F(CheckPermissionsTest, ReadsTheLeadingDigitsOfTheVersion) {
    EXPECT_EQ(CheckPermissions::majorVersion("10"), 10);
    EXPECT_EQ(CheckPermissions::majorVersion("5.1"), 5);
    // Reading stops at the first character that is not a digit, so "12L" gives 12. With no digit
    // at all there is no number, not 0.
    EXPECT_EQ(CheckPermissions::majorVersion("12L"), 12);
    EXPECT_EQ(CheckPermissions::majorVersion(""), std::nullopt);
}

TEST_F(CheckPermissionsTest, AsksFromAndroidSixOnAndNoRefusesOnTheExplanation) {
    for (const std::string version : {"6.0", "10", "14"}) {
        answers.clear();
        checker(version).checkPermissionGranted("internet", keep());
        // Gives the explanation time to open. No answer may come before the player presses a
        // button.
        wait(1s);
        EXPECT_THAT(answers, IsEmpty()) << version;
        tap("No");
        wait(1s);
        EXPECT_THAT(answers, ElementsAre(PermissionCheck{.denyOnRationale = true})) << version;
        EXPECT_EQ(topPopup(), "") << version;
    }
    EXPECT_THAT(system.requested, IsEmpty());
}

TEST_F(CheckPermissionsTest, TheFirstResultForThePermissionAnswersTheRequest) {
    // The rows are: the first of two results for the same permission wins, a result for another
    // permission does not count, an error overrides a granted result, and an empty reply decides
    // nothing. The last three give a check with no flag set.
    const struct {
        PermissionAnswer reply;
        PermissionCheck check;
    } cases[] = {
        {{.results = {{internet, true}, {internet, false}}}, {.granted = true}},
        {{.results = {{"android.permission.CAMERA", false}}}, {}},
        {{.isError = true, .results = {{internet, true}}}, {}},
        {{}, {}},
    };
    CheckPermissions& checks = checker("10");
    for (const auto& [reply, check] : cases) {
        answers.clear();
        checks.requestPermission(internet, keep());
        // Calls the stored callback directly, so the answer is there on the next line without
        // waiting for a frame.
        system.pending(reply);
        EXPECT_THAT(answers, ElementsAre(check)) << reply.results.size();
    }
    wait(1s);
    EXPECT_EQ(topPopup(), "") << "only a refusal shows the notice";
}

TEST_F(CheckPermissionsTest, AndroidTenAsksAfterTheExplanation) {
    checker("10").checkPermissionGranted("internet", keep());
    wait(1s);
    EXPECT_TRUE(sees("Permission android.permission.INTERNET"));
    EXPECT_TRUE(sees("Explanation for internet permission"));
    tap("Yes");
    EXPECT_THAT(system.requested, ElementsAre(internet));
    EXPECT_THAT(answers, IsEmpty());

    // The result for "other" comes first and must be passed over. The refusal is answered at once,
    // and the notice appears afterwards.
    system.pending({.results = {{"other", true}, {internet, false}}});
    EXPECT_THAT(answers, ElementsAre(PermissionCheck{.denyOnRequest = true}));
    wait(1s);
    EXPECT_TRUE(sees("Need the permission \nandroid.permission.INTERNET"));
    tap("OK");
    EXPECT_FALSE(sees("OK"));
}

TEST_F(CheckPermissionsTest, AnswersEveryCheckOnce) {
    CheckPermissions& checks = checker("10");
    // A name the checker has nothing for is still answered, with no flag set, so the caller is not
    // left waiting.
    checks.checkPermissionGranted("camera", keep());
    EXPECT_THAT(answers, ElementsAre(PermissionCheck{}));

    answers.clear();
    // Both checks are made while one explanation is open. Going back counts as a refusal and
    // answers both of them.
    checks.checkPermissionGranted("internet", keep());
    checks.checkPermissionGranted("internet", keep());
    wait(1s);
    back();
    EXPECT_THAT(answers, ElementsAre(PermissionCheck{.denyOnRationale = true},
                                     PermissionCheck{.denyOnRationale = true}));

    answers.clear();
    checks.checkPermissionGranted("internet", keep());
    checks.checkPermissionGranted("internet", keep());
    wait(1s);
    tap("Yes");
    // One request to the system serves both callers, and the error that ends it reaches both.
    ASSERT_THAT(system.requested, SizeIs(1));
    system.pending({.isError = true});
    EXPECT_THAT(answers, ElementsAre(PermissionCheck{}, PermissionCheck{}));

    answers.clear();
    // The earlier failures leave nothing behind: once the system holds the permission, a new check
    // is granted without a popup.
    system.isGranted = true;
    checks.checkPermissionGranted("internet", keep());
    EXPECT_THAT(answers, ElementsAre(PermissionCheck{.granted = true}));
}

} // namespace
} // namespace virelle::test
