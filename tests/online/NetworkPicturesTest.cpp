/*
 * Checks how avatars and country flags are fetched, drawn and kept as files. A test scripts
 * replies by path on a loopback server, starts loads and lets settle() run them out. It then
 * compares the names of the drawn images, the requests the server saw or the files left in the
 * documents folder. The scripted picture is a shipped button image, so a reply holds real image
 * data without any outside host.
 */
#include "engine/display/Image.h"
#include "engine/io/Encoding.h"
#include "online/OnlineFixture.h"
#include "online/country/RegionHelper.h"
#include "online/widgets/AvatarFromNetwork.h"

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

struct NetworkPicturesTest : OnlineTest {
    AvatarFromNetwork& addAvatar() {
        auto& avatar =
            stage().add<AvatarFromNetwork>(online, {.user = {.facebookId = "7"}, .size = 50});
        avatar.x = 100;
        avatar.y = 100;
        avatar.load();
        return avatar;
    }

    /// Much wider than high.
    const std::string picture =
        *readFile(platform.folders.resources / "gfx/images/hd/btnGplus.png");
};

TEST_F(NetworkPicturesTest, AnAvatarIsDownloadedOnceAndCutToACircle) {
    server.on("/graph/7/picture", {.body = picture});
    // This avatar is gone before settle() runs its download, the second asks for the same picture
    // meanwhile, and the third comes after it has been kept. One request has to serve all three.
    addAvatar().removeSelf();
    const AvatarFromNetwork& avatar = addAvatar();
    EXPECT_THAT(drawnImages(), ElementsAre("avatar_default.png"));
    settle();
    addAvatar();

    EXPECT_THAT(drawnImages(), ElementsAre("7_avatar.jpg", "7_avatar.jpg"));
    EXPECT_THAT(server.requests(), SizeIs(1));
    const DisplayObject& shown = avatar.child(0);
    EXPECT_NEAR(shown.contentHeight(), 50, 0.01);
    // The picture is much wider than high, so a correct height says nothing about the width. The
    // mask is scaled along with the image it cuts, hence the product of both scales.
    EXPECT_NEAR(190 * shown.mask.value().xScale * shown.xScale, 50, 0.01);
}

TEST_F(NetworkPicturesTest, OnlyAnAddressOfTheWebIsFetchedForAnAvatar) {
    // Every path gets a picture, so an address fetched by mistake would show up both as a drawn
    // image and as a counted request.
    server.on("/", {.body = picture});
    const Path shipped = platform.folders.resources / "gfx/images/hd/btnGplus.png";
    const std::string served = server.url("/a.png");
    const std::string afterScheme = served.substr(served.find(':'));
    const std::string addresses[] = {"file://" + shipped.string(),
                                     "ftp" + afterScheme,
                                     "data:image/png;base64," + base64Encode(picture),
                                     afterScheme.substr(1),
                                     "http:/a.png",
                                     "javascript:fetch('" + served + "')",
                                     served};
    for (std::size_t i = 0; i < std::size(addresses); ++i) {
        // The index serves as uid and so names the kept file: "6.jpg" can only come from the
        // seventh address.
        const UserProfile user{
            .uid = std::to_string(i), .providerId = Provider::Email, .photoUrl = addresses[i]};
        stage().add<AvatarFromNetwork>(online, {.user = user, .size = 50}).load();
    }
    settle();

    std::vector<std::string> shown(std::size(addresses) - 1, "avatar_default.png");
    shown.push_back("6.jpg");
    EXPECT_EQ(drawnImages(), shown);
    EXPECT_THAT(server.requests(), SizeIs(1)) << "only the last address is of the web";
    const auto kept = listFolder(platform.folders.documents / "avatars");
    ASSERT_THAT(kept, SizeIs(1));
    EXPECT_EQ(kept[0].name, "6.jpg");
}

TEST_F(NetworkPicturesTest, AnErrorPageIsNotKeptSoALaterLoadTriesAgain) {
    server.on("/graph/7/picture", {.body = "<html>Sign in to this hotspot</html>"});
    addAvatar();
    settle();
    // The two replies differ only in their body, so it is the content that decides whether a file
    // is kept.
    server.on("/graph/7/picture", {.body = picture});
    addAvatar();
    settle();
    EXPECT_THAT(drawnImages(), ElementsAre("avatar_default.png", "7_avatar.jpg"));
}

TEST_F(NetworkPicturesTest, TheCountryLookupReportsTheNativeNameOnceAndKeepsTheFlag) {
    signIn();
    serve("/json/", {{"country_code", "DE"}, {"country_name", "Germany"}});
    serve("/rest/v2/name/DE", Json::array({{{"nativeName", "Deutschland"}}}));
    server.on("/data/flags/normal/de.png", {.body = picture});
    // The second round finds the country already reported and the flag already kept, so two
    // lookups still make one report and one flag request.
    for (int lookup = 0; lookup < 2; ++lookup) {
        online.regionHelper.getCountryCode();
        settle();
    }
    EXPECT_THAT(
        calls("updateUserCountryCode"),
        ElementsAre(Json{{"countryCode", "DE"}, {"countryName", "Deutschland"}, {"uid", "me"}}));
    EXPECT_EQ(stored().userData.countryName, "Deutschland");
    EXPECT_EQ(online.regionHelper.countryFlagFilename(), "de_flag.png");
    EXPECT_THAT(requestsTo("/data/flags/normal/de.png"), SizeIs(1));
}

TEST(NetworkPictures, WithoutABackendOnlyKeptPicturesShow) {
    // The adjustment runs after the fixture has pointed the services at its server, so only the
    // backend is cleared.
    OnlineFixture app([](PlatformOptions& options) { options.deployment.backend = {}; });
    const std::string picture =
        *readFile(app.platform.folders.resources / "gfx/images/hd/btnGplus.png");
    app.server.on("/", {.body = picture});
    // Addresses that an earlier run, online, has left in the records.
    const UserProfile players[] = {{.googleId = "1", .photoUrl = app.server.url("/1/photo.png")},
                                   {.googleId = "2", .photoUrl = app.server.url("/2/photo.png")}};
    putFile(app.platform.folders.documents / "avatars/2_avatar.jpg", picture);
    app.user.userData.countryCode = "DE";
    for (const UserProfile& player : players)
        stage().add<AvatarFromNetwork>(app.online, {.user = player, .size = 50}).load();
    app.online.regionHelper.downloadCountryFlag();
    app.settle();

    EXPECT_THAT(app.drawnImages(), ElementsAre("avatar_default.png", "2_avatar.jpg"));
    EXPECT_THAT(app.server.requests(), IsEmpty());
}

TEST_F(NetworkPicturesTest, ACountryCodeCannotLeaveTheDocumentsFolder) {
    server.on("/", {.body = picture});
    // The code becomes part of the flag's file name, as "DE" gives "de_flag.png", so "../de" would
    // name a file one folder up. Not even a request may follow.
    user.userData.countryCode = "../de";
    online.regionHelper.downloadCountryFlag();
    settle();
    EXPECT_THAT(server.requests(), IsEmpty());
}

} // namespace
} // namespace virelle::test
