/*
 * Covers the songbook's tab of recordings and MIDI files, and the publisher that shares a
 * recording. The tab's tests run once for each kind of device, write their files to disk and then
 * look at rows, previews and signals to the host. The publisher's tests send both the upload and
 * the registration to one loopback server, whose list of requests shows what was sent and in which
 * order.
 */
#include "SongbookFixture.h"
#include "app/AppOptions.h"
#include "core/files/FileHandler.h"
#include "core/files/StoragePermission.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Session.h"
#include "screens/songbook/SongPublisher.h"
#include "screens/songbook/model/RecordEntry.h"
#include "support/LoopbackServer.h"
#include "support/Publishing.h"

namespace virelle::test {

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr char noRecordings[] = "You have not recorded anything yet.";
constexpr char noMidiFiles[] = "No MIDI files were found on this device.";

struct RecordTabTest : OnEachDevice {
    // Reading the previews here drops the sound of the songbook's opening, so a test sees only
    // what the tab causes. The label's spelling depends on the device.
    void openRecordTab() {
        openSongbook();
        previews();
        tap(isTablet() ? "MIDI & Records" : "MIDI & RECORDS");
    }
};

INSTANTIATE_TEST_SUITE_P(Device, RecordTabTest, testing::Bool(), deviceName);

TEST_P(RecordTabTest, ATouchStartsMovesAndStopsAFilesPreview) {
    // Files written before the start are there for the first scan.
    writeMidi(documents() / "records/take.mid");
    writeMidi(storage() / "found.mid");
    startOnDevice();
    openRecordTab();
    // Entering the tab stops the song that was playing and previews the first recording.
    EXPECT_THAT(previews(), ElementsAre("stop", "take.mid"));

    tap("found");
    EXPECT_TRUE(sees("STOP"));
    tap("found");
    EXPECT_TRUE(sees("LISTEN"));
    // The second touch on the same row stops the preview and does not start it over.
    EXPECT_THAT(previews(), ElementsAre("stop", "found.mid", "stop"));

    tapInRow("found", "PLAY");
    EXPECT_THAT(heard, ElementsAre("selectSong found.mid"));
}

TEST_P(RecordTabTest, DeletingAsksFirstAndSilencesTheRecording) {
    const Path file = documents() / "records/take.mid";
    writeMidi(file);
    startOnDevice();
    openRecordTab();
    // Clears the log, so that the check after "Cancel" proves the preview went on undisturbed.
    previews();

    // "DELETE" is the button in the row, while "Delete" is the one that confirms in the dialog.
    tap("DELETE");
    tap("Cancel");
    EXPECT_TRUE(isFile(file));
    EXPECT_THAT(previews(), IsEmpty());

    tap("DELETE");
    tap("Delete", 1500ms);
    EXPECT_FALSE(isFile(file));
    EXPECT_THAT(previews(), ElementsAre("stop"));
    EXPECT_FALSE(sees("take"));
    EXPECT_TRUE(sees(noRecordings));
}

TEST_P(RecordTabTest, TheMenuRescansAndAsksTheHostToRecord) {
    startOnDevice();
    openRecordTab();
    EXPECT_TRUE(sees(noRecordings) && sees(noMidiFiles));
    EXPECT_THAT(previews(), ElementsAre("stop"));

    // Written after the tab has scanned, so it can only appear through the rescan from the menu.
    writeMidi(storage() / "late.mid");
    tap("float_btn_add.png");
    tap("result_shape_songbook.png");
    EXPECT_THAT(previews(), ElementsAre("late.mid"));

    tap("icon_record.png", 1s);
    // The songbook closes before the host is asked to record.
    EXPECT_THAT(heard, ElementsAre("closeSongBook", "record"));
}

TEST_P(RecordTabTest, FilesAppearOnceThePlayerAllowsTheScan) {
    // Plays the part of the system's permission dialog. It keeps the callback, so the test decides
    // when the player answers.
    struct : StoragePermission {
        bool isGranted() const override { return isAllowed; }
        bool shouldShowRationale() const override { return true; }
        void request(Action onAnswer) override { answer = std::move(onAnswer); }

        bool isAllowed = false;
        Action answer;
    } permission;
    writeMidi(storage() / "found.mid");
    startOnDevice();
    // Has to be in place before the tab opens, because opening it is what asks for the permission.
    services().core.fileHandler.setStoragePermission(&permission);
    openRecordTab();
    EXPECT_FALSE(sees("found"));

    // The callback takes no argument, so the permission must already read as granted when it is
    // called.
    permission.isAllowed = true;
    permission.answer();
    wait(settleTime);
    EXPECT_TRUE(sees("found"));
}

TEST_P(RecordTabTest, SharingWhileSignedOutOffersToSignIn) {
    writeMidi(documents() / "records/take.mid");
    startOnDevice();
    openRecordTab();
    tap("SHARE");
    tap("No");
    EXPECT_EQ(topPopup(), "Songbook");

    tap("SHARE");
    tap("Yes", 1500ms);
    // The login is the only popup left, so the songbook has closed, yet the host heard nothing of
    // it.
    EXPECT_THAT(look().popups, ElementsAre("PopupLogin"));
    EXPECT_THAT(heard, IsEmpty());
}

using SongPublisherTest = SongbookFixture;

TEST_F(SongPublisherTest, StoresUnderTheFilesNameAndRegistersUnderTheTypedTitle) {
    LoopbackServer server;
    const Path file = documents() / "records/my take.mid";
    writeMidi(file);
    start({.options = [&](AppOptions& options) {
        // Storage and backend share one server, so their requests end up in a single list in the
        // order they came.
        options.platform.deployment.storage.url = server.url("/files");
        options.platform.deployment.backend.url = server.url("/parse/");
    }});
    services().online.parseClient.session().start("r:u7");
    UserData& user = services().online.user.userData;
    user.uid = "u7";
    user.providerId = Provider::Google;
    SongPublisher publisher(services(), view());
    const auto publish = [&](const std::string& title = "my take") {
        SongRecord entry = recordEntry({.name = "my take.mid", .path = file});
        entry.title = title;
        publisher.performUploadSong(entry);
        wait(settleTime);
        // A tap just right of the title's text puts the cursor at its end, so the typing adds to
        // the title.
        tap(Point{boxOf(title).right + 20, boxOf(title).center().y});
        type(" at dusk");
        acceptTermsAndShare(*this);
    };

    // A title with path separators must not lead to an upload, so no PUT may reach the server.
    publish("../../Songs/ode");
    EXPECT_THAT(server.requests(), testing::Each(testing::Field(&LoopbackServer::Request::method,
                                                                testing::Ne("PUT"))));

    // The server has no reply for the upload yet, so it fails, and no registration follows it. The
    // path comes from the file's name with the space turned into an underscore, plus the player's
    // id; the typed words play no part.
    publish();
    EXPECT_EQ(server.requests().back().path, "/files/SharedSongs/my_take_u7/my_take.mid");
    EXPECT_EQ(topPopup(), "") << "a failed upload is silent";

    server.on("/files/", {});
    publish();
    // With the upload accepted, the last request is the registration. It carries the typed title
    // next to the id made from the file's name.
    const auto registration = server.requests().back();
    EXPECT_EQ(registration.path, "/parse/functions/insertNewSharedSongData");
    EXPECT_THAT(registration.body, HasSubstr(R"("songId":"my_take_u7")"));
    EXPECT_THAT(registration.body, HasSubstr(R"("title":"my take at dusk")"));
    EXPECT_THAT(registration.body, HasSubstr("SharedSongs/my_take_u7/my_take.mid"));
    EXPECT_THAT(registration.body, Not(HasSubstr("author")));
}

} // namespace

} // namespace virelle::test
