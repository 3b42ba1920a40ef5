/*
 * Tests what SongScene does for a play mode, by way of a small mode that writes down which parts
 * it is told to start and whether it is paused. Songs come from the catalogue, the tutorial or a
 * share portal, and missing parts are downloaded from a server on the same machine, whose requests
 * are counted. Because a download ends later, several tests look at the started parts both before
 * and after a wait.
 */
#include "screens/play/SongScene.h"

#include "core/Core.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "music/SongCollections.h"
#include "music/SongData.h"
#include "screens/Services.h"
#include "support/LoopbackServer.h"
#include "support/MidiSketch.h"
#include "support/ScreenTest.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A mode that only notes what it is told.
class NotingMode : public SongScene {
public:
    explicit NotingMode(Services& services) : SongScene(services, PlayMode::Fun) {}

    using SongScene::selection;

    std::vector<std::string> startedParts;
    bool isPaused = false;

private:
    // Adds the buttons that the tests tap, such as the songbook and the instrument.
    void createContents() override { addSongControls(playArea()); }
    void reconfigPosition() override {}
    void enter(const PlayParams&) override {}
    void leave() override {}
    void openMenu() override { isPaused = true; }
    void closeMenu() override { isPaused = false; }
    void performModeAction(MenuAction) override {}
    void unloadSong() override { m_hasSong = false; }
    bool hasSong() const override { return m_hasSong; }
    bool startSong(const SongRecord& part) override {
        startedParts.push_back(part.file);
        // Assigns and returns true at once: a start succeeds here each time, and the mode has a
        // song until unloadSong().
        return m_hasSong = true;
    }

    bool m_hasSong = false;
};

class SongSceneTest : public ScreenTest {
protected:
    void SetUp() override {
        // A tiny MIDI file is the answer to downloads until a test sets another one.
        server.on("/", {.body = midiOf({{.notes = {{}}}})});
        start({.options = [this](AppOptions& options) {
            // Set in the start options, so that the app asks the test's own server from its first
            // download on.
            options.platform.deployment.storage.url = server.url();
        }});
        scenes().define("Noting", [this] { return std::make_unique<NotingMode>(services()); });
        // The scene has to be defined under its name before it can be opened.
        scenes().openScene("Noting");
        wait(settleTime);
    }

    // Looks the scene up at each call, so it may be used only while the noting mode is the current
    // scene.
    static NotingMode& mode() { return *scenes().currentAs<NotingMode>(); }
    Instrument instrument() const { return services().core.settings.instrument; }
    SongRecord odeToJoy() const { return *services().core.songData.getSongById("ode_to_joy.rmid"); }

    // The id may come with or without ".mid"; both lead to the same file.
    void playFromPortal(const std::string& songId, std::optional<int> revision = {}) {
        mode().performActionFromSharePortal(
            {PortalEvent::Name::OnPlay, PortalSong{.songId = songId,
                                                   .title = "Air",
                                                   .violinFile = "SharedSongs/u/air.mid",
                                                   .revision = revision}});
        wait(settleTime);
    }

    // Reading empties the log, so a second call returns only what came after the first.
    std::vector<std::string> analytics() {
        std::vector<std::string> names;
        for (const LogEvent& event : log("analytics"))
            names.push_back(event.name);
        return names;
    }

    LoopbackServer server;
};

TEST_F(SongSceneTest, EveryPopupPausesTheGameUntilItHasClosed) {
    for (const Action& open :
         std::vector<Action>{[&] { back(); }, [&] { tap("ic_setting.png"); },
                             [&] { tap("Songbook"); }, [&] { tap("sound_icon_violin.png"); }}) {
        open();
        SCOPED_TRACE(topPopup());
        EXPECT_TRUE(mode().isPaused);
        // Waits just 100 ms, so that the next press falls into the closing of the popup.
        back(100ms);
        back();
        EXPECT_EQ(topPopup(), "") << "a second press during the closing opens nothing";
        EXPECT_FALSE(mode().isPaused);
    }
}

TEST_F(SongSceneTest, AChallengeThatIsOutOfReachLeavesTheGameRunning) {
    tap("ic_setting.png");
    tap("ic_trophy.png");
    // The panel paused the game when it opened; as no challenge follows, nothing else would resume
    // it later.
    EXPECT_FALSE(mode().isPaused);
}

TEST_F(SongSceneTest, AnotherInstrumentStartsTheSongOnItsPartAndIsRemembered) {
    mode().selectSong({.song = odeToJoy()});
    tap("sound_icon_violin.png");
    // Choosing the instrument that is already set changes nothing and keeps the popup open, so the
    // next tap can still choose Cello.
    tap("Violin");
    EXPECT_EQ(topPopup(), "InstrumentPopup");
    tap("Cello");
    EXPECT_THAT(mode().startedParts, ElementsAre("ode_to_joy.rmid", "cello_ode_to_joy.rmid"));
    EXPECT_FALSE(mode().isPaused);
    EXPECT_TRUE(sees("sound_icon_cello.png"));

    restart();
    EXPECT_EQ(instrument(), Instrument::Cello);
}

TEST_F(SongSceneTest, ASongWithOnePartSetsTheInstrumentAndOffersNoOther) {
    // The stored instrument is one that the song has no part for; the song must switch it to
    // Violin, not fail.
    services().core.settings.instrument = Instrument::Viola;
    mode().selectSong({.song = songCollections::tutorialSong()});
    EXPECT_EQ(instrument(), Instrument::Violin);
    tap("sound_icon_violin.png");
    // The song has no viola part, so the tap does nothing, and it takes one beside the popup to
    // close it. The part that was started is not started again.
    tap("Viola");
    EXPECT_EQ(topPopup(), "InstrumentPopup");
    tap(Point{100, 400});
    EXPECT_EQ(topPopup(), "");
    EXPECT_FALSE(mode().isPaused);
    EXPECT_EQ(mode().startedParts.size(), 1U);
}

TEST_F(SongSceneTest, AChallengeRunStaysOneAcrossTheDownloadOfItsPart) {
    SongRecord song = odeToJoy();
    // Without its viola part the record no longer names a file to play, so the forced instrument
    // has to be downloaded first: nothing has started right after the call, and the part starts
    // after the wait.
    song.viola.reset();
    log();
    mode().selectSong(
        {.song = song, .forcedInstrument = Instrument::Viola, .inDailyChallenge = true});
    EXPECT_THAT(mode().startedParts, IsEmpty());
    wait(settleTime);
    EXPECT_THAT(mode().startedParts, ElementsAre("viola_ode_to_joy.rmid"));
    // The selection has to carry the mark of the challenge over the wait for the download; lost
    // there, the run would go on as an ordinary song.
    EXPECT_TRUE(mode().selection()->inDailyChallenge);
    EXPECT_THAT(analytics(), ::testing::Not(::testing::Contains("Select Song")));
}

TEST_F(SongSceneTest, ASharedSongIsDownloadedOnceForEachRevision) {
    playFromPortal("air");
    // The file that came without a revision also serves for revision 1, so there is no second
    // request. Revision 2 is newer and is fetched once, then reused: four plays, two downloads.
    playFromPortal("air.mid", 1);
    EXPECT_EQ(server.requests().size(), 1U);
    playFromPortal("air", 2);
    playFromPortal("air", 2);
    EXPECT_EQ(server.requests().size(), 2U);
    EXPECT_EQ(mode().startedParts, std::vector<std::string>(4, "air.mid"));
    EXPECT_EQ(mode().selection()->song.author, "Shared");
    EXPECT_THAT(analytics(), ::testing::Contains("Play Shared Songs").Times(4));
}

TEST_F(SongSceneTest, ALateDownloadDoesNotReplaceTheSongChosenSince) {
    mode().selectSong({.song = {.file = "air.mid", .isShared = true, .songPath = "air.mid"},
                       .forcedInstrument = Instrument::Cello});
    // Chosen before any time has passed, so the download is still under way. It does go out, as
    // the count of requests shows, but its end must not start the cello part over the newer
    // choice.
    mode().selectSong({.song = odeToJoy()});
    wait(settleTime);
    EXPECT_EQ(server.requests().size(), 1U);
    EXPECT_THAT(mode().startedParts, ElementsAre("ode_to_joy.rmid"));
}

TEST_F(SongSceneTest, ASongThatCannotBeHadEndsInADialog) {
    // An id with a path in it is refused with a dialog before any request is made.
    playFromPortal("../Settings");
    EXPECT_TRUE(sees("Sorry"));
    EXPECT_FALSE(sees("Report"));
    tap("OK");
    mode().selectSong({.song = {.file = "unknown.rmid"}});
    waitFor("Sorry");
    back();
    EXPECT_THAT(server.requests(), IsEmpty());

    // Replaces the answer from the set-up. A download that fails gets the "Error" dialog, and the
    // mode is not told to start anything.
    server.on("/", {.status = 404});
    playFromPortal("air", 2);
    EXPECT_TRUE(sees("Error"));
    EXPECT_THAT(mode().startedParts, IsEmpty());
}

} // namespace
} // namespace virelle::test
