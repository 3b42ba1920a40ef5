/*
 * Tests the portal, where players find shared songs and offer their own, as it is reached from
 * each play mode. PortalTest scripts the backend's answers, to control failures, stalls and
 * timing, while the last test lets two players share one LocalBackend. Which song a mode has taken
 * on is told by its pitches, heard from the bow or followed by the guide. The portal opens over a
 * play scene, and its upload button leads to the MIDI list and back.
 */
#include "LibraryFixture.h"
#include "core/settings/SettingValues.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Session.h"
#include "support/BowPlayer.h"
#include "support/LocalBackend.h"
#include "support/LoopbackServer.h"
#include "support/NotesPlayer.h"
#include "support/Publishing.h"
#include "ui/Ui.h"

#include <future>

namespace virelle::test {

namespace {

constexpr char offline[] =
    "Could not connect. Please check your internet connection and try again.";
constexpr char empty[] = "No songs have been shared yet. Be the first!";
constexpr char listPath[] = "/parse/functions/getSharedSongs";
// The first id would climb out of its folder if it were used as a path. The portal must leave that
// entry out and still show the second.
constexpr char oneSong[] = R"({"result": [
    {"songId": "../Settings", "title": "Trap", "violinFile": "SharedSongs/a/a.mid"},
    {"songId": "air_u1", "title": "Air", "violinFile": "SharedSongs/air_u1/air.mid"}]})";

class PortalTest : public LibraryFixture {
protected:
    /// In that scene, with nothing over it and the scripted server behind it.
    void startIn(const std::string& scene) {
        start({.scene = scene,
               .settings =
                   [](SettingValues& values) {
                       values.showTutorialPlayFun = true;
                       values.showTutorialPlayNote = true;
                   },
               .options =
                   [this](AppOptions& options) {
                       // One server plays both the backend and the file storage, so its request
                       // log holds the calls to both in order.
                       options.platform.deployment.backend.url = server.url("/parse/");
                       options.platform.deployment.storage.url = server.url("/files");
                   }});
        wait(settleTime);
        // The songbook opens by itself in some scenes. It is closed just when it is there, as the
        // back key would otherwise act on the scene.
        if (topPopup() == "Songbook")
            back();
    }

    void publishOneSong() {
        server.on(listPath, {.body = oneSong});
        // A single note of pitch 74, by which the tests recognise this song.
        server.on("/files/SharedSongs/air_u1/air.mid",
                  {.body = midiOf({{.name = "melody", .program = 40, .notes = {{0, 74}}}, {}})});
    }

    LoopbackServer server;
};

TEST_F(PortalTest, SaysWhenItIsOfflineOrEmptyAndGoesBackToTheSongbook) {
    startIn(sceneNames::playFun);
    // The server has no answer scripted for the list yet, which the portal reports like a lost
    // connection.
    openPortal(*this);
    EXPECT_TRUE(sees(offline));

    server.on(listPath, {.body = R"({"result": []})"});
    tap("Try again");
    EXPECT_TRUE(sees(empty));
    EXPECT_FALSE(sees(offline));

    tap("Share my songs", 1500ms);
    EXPECT_EQ(look().scene, "MidiList");
    back();
    EXPECT_EQ(look().scene, "MidiList") << "the back key does nothing here";
    // Published while the MIDI list is open, so "Air" can appear only if the portal loads its list
    // again on the way back.
    publishOneSong();
    tap("btn_back.png", 1500ms);
    EXPECT_TRUE(sees("Air"));
    EXPECT_FALSE(sees("Trap"));

    back(1500ms);
    EXPECT_EQ(look().scene, "PlayFun");
    EXPECT_THAT(look().popups, ElementsAre("Songbook"));
}

TEST_F(PortalTest, ATabletsSongbookLeadsThereAndBack) {
    Launch launch = BowPlayer::funMode();
    launch.screen = ScreenInfo::tablet();
    start(launch);
    // Started without startIn, which would close the songbook this test needs.
    wait(settleTime);
    tap("Shared Songs", 1500ms);
    EXPECT_THAT(look().popups, ElementsAre("PortalScreen"));
    EXPECT_TRUE(sees(offline)) << "no backend is configured";
    tap("btn_back.png", 1500ms);
    EXPECT_THAT(look().popups, ElementsAre("Songbook"));
}

TEST_F(PortalTest, TheChordsModeHandsItsChoiceToTheFunMode) {
    publishOneSong();
    startIn(sceneNames::playWithChords);
    openPortal(*this);
    tapInRow("Air", "PLAY", 2s);
    ASSERT_EQ(look().scene, "PlayFun");
    // Drops the sounds made so far, so that just the bowed song is compared.
    log();
    BowPlayer(*this).playToEnd();
    EXPECT_THAT(heard(), ElementsAre("74"));
}

TEST_F(PortalTest, TheGameGoesOnAfterASignInThatIsGivenUp) {
    publishOneSong();
    startIn(sceneNames::playWithNotes);
    openPortal(*this);
    tapInRow("Air", "PLAY", 2s);
    openPortal(*this);
    tap("Sign in", 1500ms);
    // The sign-in has taken the portal's place, so one press of the back key leads straight to the
    // game, which must still have the chosen song.
    EXPECT_THAT(look().popups, ElementsAre("PopupLogin"));
    back();
    EXPECT_THAT(followGuide(*this), ElementsAre(74));
}

TEST_F(PortalTest, CanBeLeftAtAnyMoment) {
    publishOneSong();
    startIn(sceneNames::playWithNotes);
    for (Milliseconds delay = 0ms; delay < 500ms; delay += 120ms) {
        tap("ic_setting.png");
        tap("ic_community.png", 0ms);
        // The key must not be pressed before the portal is on top, or it would close something
        // else. The delay after that, from 0 to 480 ms, hits different moments of its opening.
        waitUntil([this] { return topPopup() == "PortalScreen"; });
        wait(delay);
        back();
        EXPECT_THAT(look().popups, IsEmpty());
        EXPECT_FALSE(sees("Shared Songs"));
    }

    openPortal(*this);
    // The second button is pressed 20 ms later, while the portal is already acting on the first.
    // If it counted, the MIDI list would open.
    tapInRow("Air", "PLAY", 20ms);
    tap("Upload", 2s);
    EXPECT_EQ(look().scene, "PlayWithNotes") << "only the first wish counts";

    // A server that never answers keeps the portal loading. Leaving must work all the same, and
    // the game keeps the song chosen before.
    server.on(listPath, {.fault = LoopbackServer::Fault::Stall});
    openPortal(*this);
    EXPECT_TRUE(sees("Loading..."));
    back();
    EXPECT_THAT(followGuide(*this), ElementsAre(74));
}

TEST_F(PortalTest, TheNotesModeWaitsWithItsSongWhileThePlayerLooksAtTheirOwn) {
    publishOneSong();
    startIn(sceneNames::playWithNotes);
    openPortal(*this);
    tapInRow("Air", "PLAY", 2s);
    openPortal(*this);
    tap("Upload", 1500ms);
    // Returning brings back the notes scene with the portal over it. The chosen song must have
    // survived the trip through another scene.
    tap("btn_back.png", 1500ms);
    EXPECT_THAT(look().popups, ElementsAre("PortalScreen"));
    back();
    EXPECT_THAT(followGuide(*this), ElementsAre(74));
}

TEST_F(PortalTest, AnUploadHoldsThePlayerButIsRegisteredEvenIfItsScreenGoes) {
    constexpr char registerPath[] = "/parse/functions/insertNewSharedSongData";
    server.on(registerPath, {.body = R"({"result": {}})"});
    writeMidi(documents() / "records/Air.mid");
    const auto beginUpload = [this](LoopbackServer::Fault fault) {
        server.on("/files/SharedSongs/", {.fault = fault});
        startIn(sceneNames::playWithChords);
        // Signs in by hand, which needs the services that startIn has set up. The user data makes
        // the player known to the app, and the session provides the token sent along with
        // requests.
        services().online.user.userData = {
            {.uid = "u1", .providerId = Provider::Google, .googleId = "g1"}};
        services().online.parseClient.session().start("r:u1");
        openPortal(*this);
        tap("Upload", 1500ms);
        tap("SHARE");
        tap("and does not infringe on anyone else's rights");
        // No settling time, so that the test goes on as soon as the busy indicator shows that the
        // upload is under way.
        tap("SHARE IT NOW", 0ms);
        waitUntil([this] { return services().ui.dialog.indicatorInFocus(); });
    };
    const auto registrations = [&] {
        return std::ranges::count(server.requests(), registerPath, &LoopbackServer::Request::path);
    };

    beginUpload(LoopbackServer::Fault::Stall);
    // While the indicator is up, neither the back key nor the button may leave the scene.
    back();
    tap("btn_back.png");
    EXPECT_EQ(look().scene, "MidiList");
    quit();
    // The song's file never finished uploading, so the song must not have been registered.
    EXPECT_EQ(registrations(), 0);

    // Holds the server's reply until the test lets go of it. The handler waits 10 seconds at most,
    // so a test that fails early does not hang. The future is shared because the handler may run
    // more than once.
    std::promise<void> release;
    server.handle("/files/SharedSongs/Air_u1/",
                  [released = release.get_future().share()](const auto&) {
                      released.wait_for(10s);
                      return LoopbackServer::Reply{};
                  });
    beginUpload(LoopbackServer::Fault::None);
    // The scene that began the upload is gone before the reply comes. The registration and the
    // message must still follow, exactly once.
    scenes().openScene(sceneNames::playWithChords);
    release.set_value();
    waitFor("Your song has been uploaded. Thank you for sharing it!");
    EXPECT_EQ(registrations(), 1);
    // Covers both rounds, the stalled one included: file uploads and registrations must carry the
    // session token.
    for (const auto& request : server.requests()) {
        const bool isUpload = request.path.starts_with("/files/") || request.path == registerPath;
        EXPECT_TRUE(!isUpload || request.headers.contains("x-parse-session-token")) << request.path;
    }
}

using PublishingTest = LibraryFixture;

TEST_F(PublishingTest, OnePlayerPublishesATakeAndAnotherPlaysIt) {
    LocalBackend backend(date);
    // Points either player's app at the same backend, through which the song travels from one to
    // the other.
    const auto online = [&](Launch launch) {
        launch.options = [&](AppOptions& options) {
            options.platform.deployment = backend.deployment();
        };
        return launch;
    };
    // The provider's page is not opened for real. Its address is taken from the log, and the
    // backend completes the sign-in with it.
    const auto signIn = [&](Player& player, const std::string& name) {
        player.tap("Facebook Connect");
        backend.signIn(player.log("openUrl").back().url, name);
    };

    start(online(notesMode()));
    tap("ic_setting.png");
    tap("icon_record_big.png", 1500ms);
    // As MIDI pitches these are 69, 62 and 76, the very sounds that Ben's bow must bring out at
    // the end.
    for (const char* note : {"A4", "D4", "E5"}) {
        press(look().all(note).at(0).box.center());
        wait(300ms);
        release();
    }
    tap("btn_stop.png");
    tap("SAVE", 1500ms);
    openPortal(*this);
    EXPECT_TRUE(sees(empty));
    tap("Upload", 1500ms);
    tap("SHARE");
    tap("Yes", 1s);
    signIn(*this, "Ann");
    // The share goes on by itself after the sign-in and arrives at the form.
    waitFor("Publish Song");
    wait(settleTime);
    tap("Artist or author");
    type("Trad.");
    acceptTermsAndShare(*this);
    waitFor("Your song has been uploaded. Thank you for sharing it!");
    wait(settleTime);
    tap("OK");
    tap("btn_back.png");
    waitFor("Trad.  ·  Shared by you");
    quit();

    Player ben;
    ben.start(online(BowPlayer::funMode()));
    ben.wait(settleTime);
    // Closes the songbook, since openPortal needs a play scene with nothing over it.
    ben.back();
    openPortal(ben);
    ben.tap("Sign in", 1500ms);
    signIn(ben, "Ben");
    // The list names the sharer from the reader's side: Ann saw "you" where Ben sees her name.
    ben.waitFor("Trad.  ·  Shared by Ann");
    ben.wait(settleTime);
    EXPECT_FALSE(ben.sees("Sign in"));
    ben.tap("PLAY", 2s);
    ben.log();
    BowPlayer(ben).playToEnd();
    EXPECT_THAT(soundsIn(ben.log()), ElementsAre("69", "62", "76"));
    EXPECT_EQ(ben.topPopup(), "PopupResultPlayFun");
}

} // namespace

} // namespace virelle::test
