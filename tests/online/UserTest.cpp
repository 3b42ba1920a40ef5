/*
 * Checks how the player's data is saved, brought up to date and read again, and how ranks,
 * ownership of rows and avatars are derived from it. Tests that concern storage change the user
 * held by the fixture and then read the data back separately, since the object in memory would
 * hide a value that was not written. The others put small profiles to the user and compare the
 * answers.
 */
#include "core/store/LocalStore.h"
#include "music/SongData.h"
#include "online/OnlineFixture.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Session.h"

namespace virelle::test {
namespace {

using UserTest = OnlineTest;

TEST_F(UserTest, EveryTableSurvivesARestart) {
    signIn();
    user.userData.displayName = "Zoë";
    user.userData.exp = 725;
    user.userData.timeRewarded = 1'773'532'800'000;
    user.userData.completedDailySong["a.rmid"] = 1'773'532'800'000;
    user.playedSongs["a.rmid"].viola = {300, 1.5};
    // The missing second value must come back as missing and not as zero, which the comparison of
    // all played songs below would notice.
    user.playedSongs["a.rmid"].cello = {20, std::nullopt};
    user.friendData["7"] = {"7", "Bo"};
    user.friendData["7"].records["a.rmid"].violin = {400, 2};
    user.saveUserData();
    user.savePlayedSongs();
    user.saveFriendData();
    // Called last because it ranks the scores and friends set above. It stores its result itself:
    // no saving call follows, yet the rank is found after loading.
    user.updateUserRank("a.rmid");

    const User loaded = stored();
    EXPECT_EQ(loaded.userData, user.userData);
    EXPECT_EQ(loaded.playedSongs, user.playedSongs);
    EXPECT_EQ(loaded.friendData.at("7").records, user.friendData["7"].records);
    const SongRank& rank = loaded.userRank.at("a.rmid");
    // Bo's best is 400 and the player's is 300, from the viola rather than the 20 of the cello. Bo
    // therefore takes index 0 and the player index 1, which is rank 2.
    EXPECT_EQ(rank.myRank, 2);
    EXPECT_EQ(rank.records.at(0).user.displayName, "Bo");
    EXPECT_TRUE(rank.records.at(1).me);
    EXPECT_EQ(rank.records.at(1).score, 300);
}

TEST_F(UserTest, OlderRecordsAreBroughtUpToDate) {
    // Each pair gives a record as it was saved and the account data expected after loading. An
    // empty object means the account is dropped, as for the 13-digit uid, while the one with 12
    // digits stays and only has its experience turned from text into a number.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"uid": "u", "exp": 5, "idProvider": "Google"})", "{}"},
        {R"({"uid": "u", "exp": 5, "idProvider": "Facebook"})", "{}"},
        {R"({"uid": "u", "idProvider": "Email/Password", "photoURL": "p"})",
         R"({"uid": "u", "providerId": "password", "photoUrl": "p"})"},
        {R"({"uid": "123456789012", "exp": "5"})", R"({"uid": "123456789012", "exp": 5})"},
        {R"({"uid": "1234567890123", "exp": 5})", "{}"},
        {R"({"uid": "u", "exp": 5, "sessionToken": "r:old"})", R"({"uid": "u", "exp": 5})"},
    };
    for (const auto& [before, after] : cases) {
        Json record = Json::parse(before);
        // The record's own text serves as the song's name, so a score found later can only come
        // from this pass. It must survive even where the account is dropped.
        record["playedSongs"][before]["scoreViolin"]["score"] = 9;
        core.store.saveData(record, "User.data", Protection::Protected);
        user.load();
        // The file is read again to show that loading has rewritten it. The expected records hold
        // no played songs, so these have moved out of it.
        const StoredData file = core.store.loadData("User.data", Protection::Protected);
        EXPECT_EQ(file.trusted().json(), Json::parse(after)) << before;
        EXPECT_TRUE(user.hasViolinScore(before));
    }
    // The token comes from the last case, whose record no longer contains it.
    EXPECT_EQ(online.parseClient.session().token(), "r:old") << "moved to the credential storage";
}

TEST_F(UserTest, RanksTheCatalogueOnlyForSomebodySignedIn) {
    const std::string song = core.songData.songs().back().file;
    user.userData.uid = "me";
    EXPECT_EQ(user.findRank(song), nullptr) << "a uid without a provider is signed out";
    signIn();
    ASSERT_NE(user.findRank(song), nullptr);
    // Asking for one song has ranked and stored the whole catalogue, not only that song.
    EXPECT_EQ(stored().userRank.size(), core.songData.songs().size());
}

TEST_F(UserTest, RecognisesItsOwnRows) {
    EXPECT_FALSE(user.checkOwnerById({})) << "nobody is not the signed-out player";
    signIn(Provider::Facebook);
    // The shared Facebook id is enough, although the uid differs.
    EXPECT_TRUE(user.checkOwnerById({.uid = "other", .facebookId = "42"}));
    // A row from the backend names its player by objectId, which has to be read as the uid.
    EXPECT_TRUE(user.checkOwnerById(UserProfile::fromJson(Json{{"objectId", "me"}})));
    // The Google id has the value of the player's Facebook id. Ids are compared within their own
    // provider, so this is still somebody else.
    EXPECT_FALSE(user.checkOwnerById({.uid = "other", .facebookId = "43", .googleId = "42"}));
}

TEST_F(UserTest, FindsAvatarsAndRefusesIdsThatLeaveTheFolder) {
    const std::string photo = "https://p.example/x/photo.jpg";
    // Without a provider the Facebook id is preferred. Its question mark stays in the file name
    // but is escaped in the address, where it would begin a query. With Google as provider the
    // Google id is used and a size is inserted into the photo's address; an email account takes
    // its uid and the photo as given.
    const std::tuple<UserProfile, std::string, std::string> cases[] = {
        {{.facebookId = "1?", .googleId = "2", .photoUrl = photo},
         "avatars/1?_avatar.jpg",
         server.url("/graph/1%3F/picture?type=large")},
        {{.providerId = Provider::Google, .facebookId = "1", .googleId = "2", .photoUrl = photo},
         "avatars/2_avatar.jpg",
         "https://p.example/x/s96/photo.jpg"},
        {{.uid = "u", .providerId = Provider::Email, .photoUrl = photo}, "avatars/u.jpg", photo},
        {{.googleId = "2"}, "", ""},
        {{.facebookId = "../User.data"}, "", ""},
    };
    for (const auto& [profile, path, url] : cases) {
        // No avatar becomes one with two empty strings, so the refused profiles fit into the same
        // table as the others.
        const Avatar avatar = user.getAvatar(profile).value_or(Avatar{});
        EXPECT_EQ(avatar.localPath, path);
        EXPECT_EQ(avatar.url, url);
    }
}

} // namespace
} // namespace virelle::test
