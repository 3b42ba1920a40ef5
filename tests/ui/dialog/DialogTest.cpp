/*
 * Opens dialogs, the activity indicator and the popup that names a recording, and answers them as
 * a user would: by tapping a drawn label, typing or using the back key. Buttons report their index
 * and the popup its file name, both collected as strings in the events list. Answers arrive only
 * after a closing animation, so the tests run frames between a press and its check.
 */
#include "core/ErrorGuard.h"
#include "engine/input/Keyboard.h"
#include "ui/WidgetFixture.h"
#include "ui/dialog/AndroidDialog.h"
#include "ui/dialog/DialogMessage.h"
#include "ui/dialog/SaveRecordPopup.h"

namespace virelle::test {

class DialogTest : public WidgetFixture {
protected:
    // Lets the opening animation finish before it looks up where the label is drawn, since the
    // click goes to the centre of that text.
    static void press(const std::string& label) {
        runFrames(300ms);
        click(boundsOfText(label).center());
    }
    static std::string repeated(const std::string& piece, int count) {
        std::string text;
        while (count-- > 0)
            text += piece;
        return text;
    }
    // Measures the card without showing the dialog, so the body text alone decides the difference
    // between two results.
    Bounds cardFor(const std::string& body) {
        return stage()
            .add<AndroidDialog>(ui, {.body = body, .buttons = {"OK"}})
            .content()
            .contentBounds();
    }
    std::function<void(std::size_t)> noteIndex() {
        return [this](std::size_t index) { events.push_back(std::to_string(index)); };
    }
    Path recordings() const { return platform.folders.documents / "records"; }
    // The handle turns false once the popup is destroyed, which lets a test check that without
    // touching a dead object.
    Handle<SaveRecordPopup> openSaveRecordPopup() {
        auto& popup = stage().add<SaveRecordPopup>(ui, recordings());
        popup.saveRecord.connect(*this,
                                 [this](const std::string& name) { events.push_back(name); });
        popup.show();
        return popup;
    }
};

TEST_F(DialogTest, AnswersWithThePressedButtonOnceItHasClosed) {
    ui.dialog.show({.title = "Sure?", .body = "Really", .buttons = {"No", "Yes"}}, *this,
                   noteIndex());
    const Handle<DisplayObject> box = ui.showPopup.top();
    press("Yes");
    runFrames(100ms);
    // The box is still fading and its labels are still drawn, but a second press must not replace
    // the first answer.
    click(boundsOfText("No").center());
    EXPECT_THAT(events, IsEmpty());
    runFrames(100ms);
    EXPECT_THAT(events, ElementsAre("1"));
    EXPECT_FALSE(box);
}

TEST_F(DialogTest, TheBackKeyClosesTheNewestAndOnlyAnAlertSaysSo) {
    ui.dialog.show({.body = "First", .buttons = {"OK"}}, *this, noteIndex());
    // The alert's handler gets an empty index when the box is closed without a button. The plain
    // dialog below it stays silent in that case, so the list does not grow in the second round.
    ui.dialog.showAlert({.body = "Second", .buttons = {"OK"}}, *this,
                        [this](auto index) { events.push_back(index ? "pressed" : "dismissed"); });
    for (int box = 0; box < 2; ++box) {
        EXPECT_TRUE(ui.showPopup.handleBackKey());
        runFrames(300ms);
        EXPECT_THAT(events, ElementsAre("dismissed"));
    }
    EXPECT_THAT(drawnImages(), IsEmpty());
}

TEST_F(DialogTest, WidensForALongTextButNeverLeavesTheScreen) {
    // 45 times 11 characters would be too tall at the usual width of 320 dp, so the card widens to
    // stay within 300 dp of height.
    const Bounds wordy = cardFor(repeated("many words ", 45));
    EXPECT_GT(wordy.width(), 320 * dp);
    EXPECT_LE(wordy.height(), 300 * dp);
    EXPECT_NEAR(cardFor("Short").width(), 320 * dp, 1e-6);

    // Forty short lines gain nothing from a wider card; it must still not start beyond the left or
    // top edge.
    const Bounds endless = cardFor(repeated("line\n", 40));
    EXPECT_GE(std::min(endless.left, endless.top), -1e-6);
}

TEST_F(DialogTest, PutsButtonsOnBothSidesAndCanStayOpen) {
    // The fixture's box() needs its qualifier because the new variable of that name is already in
    // scope in its own initializer.
    auto& box = stage().add<AndroidDialog>(ui, {.bodyObject = WidgetFixture::box(),
                                                .buttons = {"Help", "No", "Yes"},
                                                .leftSideIndex = {0},
                                                .manualHide = true});
    box.clicked.connect(*this, noteIndex());
    box.show();
    press("Help");
    EXPECT_THAT(events, ElementsAre("0"));
    EXPECT_TRUE(box.showState());

    const Bounds card = box.content().contentBounds();
    // Buttons are 64 dp wide and 36 dp high. Help has its centre 16 + 32 dp from the left edge; No
    // lies beyond a margin of 8, Yes with 64, a gap of 8 and half its own width.
    EXPECT_NEAR(boundsOfText("Help").center().x, card.left + (16 + 32) * dp, 1);
    EXPECT_NEAR(boundsOfText("No").center().x, card.right - (8 + 64 + 8 + 32) * dp, 1);
    EXPECT_NEAR(boundsOfText("Yes").center().y, card.bottom - (8 + 18) * dp, 1);
}

TEST_F(DialogTest, ThePlainBoxAnswersATap) {
    auto& box =
        stage().add<DialogMessage>(ui, {.title = "T", .message = "M", .buttons = {"A", "B"}});
    box.clicked.connect(*this, noteIndex());
    box.show();
    press("B");
    runFrames(200ms);
    EXPECT_THAT(events, ElementsAre("1"));
    // The box is read after it has closed, so hiding must not destroy it.
    EXPECT_FALSE(box.isVisible);
}

TEST_F(DialogTest, TheIndicatorBlocksAllButLaterDialogsUntilAnErrorIsCaught) {
    loadAtlases();
    ui.dialog.showActivityIndicator("Please wait...");
    // A second call while the indicator is up leaves the first text in place, as the check further
    // down shows.
    ui.dialog.showActivityIndicator("Downloading...");
    click({5, 5});
    EXPECT_EQ(pressesOnFloor, 0);
    // The indicator swallows the back key but does not close.
    EXPECT_TRUE(ui.showPopup.handleBackKey());
    ui.dialog.show({.body = "Meanwhile", .buttons = {"OK"}}, *this, noteIndex());
    press("OK");
    runFrames(200ms);
    EXPECT_THAT(events, ElementsAre("0"));
    EXPECT_NO_THROW(boundsOfText("Please wait..."));

    // The guard catches the exception and thereby takes the indicator down; one hide is enough
    // although it was shown twice.
    core.guard.run("Cloud", "fetch", [] { throw std::runtime_error("broken"); });
    runFrames(200ms);
    click({5, 5});
    EXPECT_EQ(pressesOnFloor, 1);
}

TEST_F(DialogTest, TheIndicatorCanComeBackWhileItHides) {
    loadAtlases();
    ui.dialog.showActivityIndicator("Please wait...");
    runFrames(300ms);
    ui.dialog.hideActivityIndicator();
    runFrames(100ms);
    // Called 100 ms into the hiding: the indicator has to stay, and to be listed once, after the
    // time in which the hiding would have ended.
    ui.dialog.showActivityIndicator();
    runFrames(500ms);
    EXPECT_THAT(drawnImages(), testing::Contains("indicator_icon.png"));
    EXPECT_THAT(ui.showPopup.classNames(), ElementsAre("ActivityIndicator"));
}

TEST_F(DialogTest, ARecordingIsSavedUnderItsSuggestedName) {
    const Handle popup = openSaveRecordPopup();
    // The key is consumed without closing the popup, otherwise SAVE could not be found next.
    EXPECT_TRUE(ui.showPopup.handleBackKey());
    press("SAVE");
    runFrames(300ms);
    EXPECT_THAT(events, ElementsAre(testing::MatchesRegex("New song 2026031._[0-9]+\\.mid")));
    EXPECT_FALSE(popup);
}

// At 1:26:03 and at 12:06:03 of a day the name is the same, and saving under it replaced the take.
TEST_F(DialogTest, TheSuggestedNameIsThatOfNoRecording) {
    openSaveRecordPopup();
    press("SAVE");
    runFrames(300ms);
    ASSERT_THAT(events, ElementsAre(testing::EndsWith(".mid")));
    // Cuts off the four characters of ".mid". The cases below hold only while each new popup
    // starts from this same base name.
    const std::string base = events.front().substr(0, events.front().size() - 4);
    // Each case pairs what exists with the name expected. The first free name wins: a lone " 2"
    // leaves the base free, while base, 2 and 3 together lead to 4.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{base + " 2.mid"}, base + ".mid"},
        {{base + ".mid"}, base + " 2.mid"},
        {{base + ".mid", base + " 2.mid", base + " 3.mid"}, base + " 4.mid"},
        // Another file in the way is as good as a recording.
        {{base + ".mid", "folder:" + base + " 2.mid"}, base + " 3.mid"},
    };
    for (const auto& [existing, expected] : cases) {
        // Starts from an empty folder, so that files of the case before do not count.
        std::filesystem::remove_all(recordings());
        std::filesystem::create_directories(recordings());
        for (const std::string& name : existing) {
            // The prefix of seven characters marks a name to be made as a folder instead of a
            // file.
            if (name.starts_with("folder:"))
                std::filesystem::create_directory(recordings() / name.substr(7));
            else
                ASSERT_FALSE(writeFileAtomically(recordings() / name, "MThd"));
        }
        events.clear();
        openSaveRecordPopup();
        press("SAVE");
        runFrames(300ms);
        EXPECT_THAT(events, ElementsAre(expected)) << existing.size() << " in the way";
    }
}

TEST_F(DialogTest, TheSuggestedNameGivesWayToATypedOneWhenItIsSelected) {
    // A typed name replaces the recording of that name.
    std::filesystem::create_directories(recordings());
    ASSERT_FALSE(writeFileAtomically(recordings() / "My first take.mid", "MThd"));
    openSaveRecordPopup();
    runFrames(300ms);
    // Kept in a variable because the iterator found below points into it.
    const auto texts = drawnTexts();
    const auto suggested = std::ranges::find_if(
        texts, [](const std::string& text) { return text.starts_with("New song "); });
    ASSERT_NE(suggested, texts.end());
    click(boundsOfText(*suggested).center());
    // Selecting the whole text first makes the typed text replace the suggestion instead of
    // joining it.
    runtime().feedKey({.key = Key::SelectAll});
    runtime().feedText("My first take");
    press("SAVE");
    runFrames(300ms);
    EXPECT_THAT(events, ElementsAre("My first take.mid"));
}

TEST(SaveRecordPopupTest, MakesAFileNameOfWhatWasTyped) {
    // Blanks around the name are trimmed and ".mid" is added unless it is there in lower case.
    // Blank names, slashes, backslashes and a null character give no name; the length of 3 keeps
    // the string from ending at that null.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"  Op. 3 ", "Op. 3.mid"},
        {"air.mid", "air.mid"},
        {"air.MID", "air.MID.mid"},
        {"   ", std::nullopt},
        {"../air", std::nullopt},
        {"a\\b", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& [typed, name] : cases)
        EXPECT_EQ(SaveRecordPopup::checkFilename(typed), name) << typed;
}

} // namespace virelle::test
