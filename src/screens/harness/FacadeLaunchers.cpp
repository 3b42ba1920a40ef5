#include "core/Core.h"
#include "core/JsonTools.h"
#include "core/language/LanguageFileTools.h"
#include "core/language/Localizer.h"
#include "engine/Platform.h"
#include "engine/system/Deployment.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "plugins/gamenetwork/GameNetwork.h"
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

/// Where a print would show a fixture's id, which belongs to the deployment.
constexpr char blankId[] = "<fixture>";

const Deployment::Harness& fixtures(const Harness& harness) {
    return harness.services().platform.deployment.harness;
}

/// The backend's best scores of the fixture's social-network account, without the fields that
/// every stored object has.
void infoBySocialNetworkId(Harness& harness) {
    const std::string& id = fixtures(harness).socialNetworkId;
    if (id.empty())
        return harness.print(std::string("info by social-network id").append(noFixture));
    harness.print("send request");
    harness.services().online.parseCloud.getInfoByFacebookId(
        id, harness, [&harness](JsonView answer) {
            Json info = answer.json();
            harness.print("response", info.dump());
            if (info.is_object() && info["records"].is_array()) {
                for (Json& record : info["records"]) {
                    for (const char* field :
                         {"__type", "className", "createdAt", "objectId", "updatedAt"})
                        if (record.is_object())
                            record.erase(field);
                }
            }
            printTable(Json{{blankId, info}}, harness.services().platform.log);
        });
}

/// Keeps the fixture account's picture; nothing is told of it.
void avatar(Harness& harness) {
    const std::string& id = fixtures(harness).socialNetworkId;
    if (id.empty())
        return harness.print(std::string("avatar").append(noFixture));
    harness.services().online.parseCloud.downloadAvatar(id, harness, [](const auto&) {});
}

/// Merges the backend's best scores into the database's account, when the fixtures are the
/// signed-in player's own ids.
void merge(Harness& harness) {
    const Deployment::Harness& fixture = fixtures(harness);
    if (fixture.cloudUserId.empty() || fixture.socialNetworkId.empty())
        return harness.print(std::string("merge").append(noFixture));
    harness.services().online.firebase.mergeInfoFromParseById(fixture.cloudUserId,
                                                              fixture.socialNetworkId);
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

/// Signs in to the device's game network as a player would, then shows the achievements and asks
/// for the friends.
void gameNetworkSignIn(Harness& harness) {
    GameNetwork* network = harness.gameNetwork();
    const auto initialised = [&harness, network](const std::optional<std::string>& error) {
        harness.print(
            "init game network",
            Json{{"isError", error.has_value()}, {"errorCode", error.value_or("")}}.dump());
        if (error)
            return harness.print("Error Code:", *error);
        harness.print("success................");
        network->login([&harness, network] {
            harness.print("requestCallback response", Json{{"isError", false}}.dump());
            network->showAchievements();
            network->loadFriends([&harness](const std::vector<GameNetwork::Player>& friends) {
                Json list = Json::array();
                for (const GameNetwork::Player& player : friends)
                    list.push_back({{"playerId", player.playerId}, {"alias", player.alias}});
                harness.print(Json{{"isError", false}, {"friends", list}}.dump());
            });
        });
    };
    if (!network)
        return initialised("this device has no game network");
    network->init(GameNetwork::Provider::GooglePlayGames, initialised);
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
        {"info-by-social-network-id", infoBySocialNetworkId},
        {"avatar", avatar},
        {"translator-sign-up", translatorSignUp},
        {"challenge-high-score", challengeHighScore},
        {"merge", merge},
        {"shared-songs", sharedSongs},
        {"users-query", usersQuery},
        {"game-network-sign-in", gameNetworkSignIn},
        {"language-verify", languageVerify},
        {"language-import", languageImport},
    };
}

} // namespace virelle
