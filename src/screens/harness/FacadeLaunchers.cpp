#include "core/Core.h"
#include "core/language/LanguageFileTools.h"
#include "core/language/Localizer.h"
#include "engine/Platform.h"
#include "engine/system/Deployment.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/community/translation/CommunitySource.h"
#include "screens/community/translation/PopupRegisterUser.h"
#include "screens/harness/Harness.h"
#include "screens/harness/Launchers.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace virelle {

namespace {

constexpr char noFixture[] = ": no fixture in the deployment's harness member, so nothing is sent";

const Deployment::Harness& fixtures(const Harness& harness) {
    return harness.services().platform.deployment.harness;
}

/// Signs the deployment's fixture translator up in the current language, as the registration
/// popup would; the answer is not read.
void translatorSignUp(Harness& harness) {
    const Deployment::Harness& fixture = fixtures(harness);
    if (fixture.translatorEmail.empty())
        return harness.print(std::string("translator sign-up").append(noFixture));
    Services& services = harness.services();
    std::string language = services.core.localizer.getLanguage();
    std::ranges::transform(language, language.begin(),
                           [](unsigned char c) { return std::tolower(c); });
    services.online.parseCloud.registerUser(
        PopupRegisterUser::registrationFor(services, fixture.translatorName,
                                           fixture.translatorEmail, std::move(language)),
        harness, [](const std::optional<TranslatorInfo>&) {});
}

/// Reads the standings of the running daily challenge through the older path.
void challengeHighScore(Harness& harness) {
    if (fixtures(harness).cloudUserId.empty())
        return harness.print(std::string("challenge high score").append(noFixture));
    harness.services().online.firebase.getNowChallengeHighScore(harness, [] {});
}

/// Lists the shared songs as the fixture user signed in through the social network would see them.
void sharedSongs(Harness& harness) {
    const Deployment::Harness& fixture = fixtures(harness);
    if (fixture.cloudUserId.empty())
        return harness.print(std::string("shared songs").append(noFixture));
    Online& online = harness.services().online;
    online.user.userData.firebaseId = fixture.cloudUserId;
    online.user.userData.providerId = Provider::Facebook;
    online.firebase.getAllSharedSongData(harness, [&harness, &online](bool) {
        const auto& songs = online.firebase.community().allSharedSongData;
        harness.print("done.........",
                      songs.empty() ? std::string("{}") : songs[0].toJson().dump());
    });
}

/// The players from 30 experience points on, the first 20 by experience.
void usersQuery(Harness& harness) {
    if (fixtures(harness).cloudUserId.empty())
        return harness.print(std::string("users query").append(noFixture));
    harness.print("");
    harness.services().online.firebase.queryDatabase(
        {.node = "Users", .orderByChild = "exp", .startAt = 30, .limitToFirst = 20}, harness,
        [&harness](const DatabaseQuery::Answer& answer) {
            harness.print("queryDatabase callback: ");
            if (answer.isError)
                return;
            for (const auto& [id, record] : answer.result.items())
                harness.print("exp = ", record.is_object() ? record.value("exp", Json()).dump()
                                                           : std::string("null"));
        });
}

void languageVerify(Harness& harness) {
    Services& services = harness.services();
    LanguageFileTools(services.core.localizer, services.platform.log).verifyLocalizedStrings();
}

/// Sends every text of every language file to the translation community, in the name of the
/// fixture translator's address.
void languageImport(Harness& harness) {
    const std::string& email = fixtures(harness).translatorEmail;
    if (email.empty())
        return harness.print(std::string("language import").append(noFixture));
    Services& services = harness.services();
    auto& source = harness.keep<CommunitySource>(services.online);
    harness.keep<LanguageFileTools>(services.core.localizer, services.platform.log)
        .importLocalizedData(email, source.importSender());
}

} // namespace

std::vector<Launcher> facadeLaunchers() {
    return {
        {"translator-sign-up", translatorSignUp},
        {"challenge-high-score", challengeHighScore},
        {"shared-songs", sharedSongs},
        {"users-query", usersQuery},
        {"language-verify", languageVerify},
        {"language-import", languageImport},
    };
}

} // namespace virelle
