/*
 * Checks how a SoundFont is chosen, tried, downloaded and given up for the default one, judged by
 * labels, log entries and the sound that comes out. `SetUp` points the download link at a loopback
 * server and leaves the settings popup open, so a test can tap its buttons at once. Helpers that
 * need the keyboard close the popup, and a test that goes on in the settings must call
 * `openSettings` again. The valid files are copies of the built-in SoundFont, some with presets
 * renumbered so that instruments go missing.
 */
#include "ShellFixture.h"
#include "engine/audio/OfflineAudioOutput.h"
#include "engine/io/Files.h"
#include "engine/io/Text.h"
#include "screens/shell/settings/SettingsPopup.h"
#include "screens/shell/settings/ShortPath.h"
#include "screens/shell/settings/SoundFontDownload.h"
#include "screens/shell/settings/SoundFontSwitch.h"
#include "support/Listening.h"
#include "support/LoopbackServer.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::Field;
using Fault = LoopbackServer::Fault;

constexpr char downloadButton[] = "Download HQ SoundFont";
constexpr char cancelButton[] = "setting_button_gray.png";
constexpr char refusal[] = "This SoundFont could not be loaded, so the default one is used.";

class SoundFontTest : public ShellTest {
protected:
    // The server is a member and so exists before this runs, which lets the options take its
    // address. What it replies is set later by each test.
    void SetUp() override {
        startIn(sceneNames::playWithNotes, [this](AppOptions& options) {
            options.platform.deployment.links.soundFont = server.url("/hq.sf2");
        });
        openSettings();
    }

    /// The built-in SoundFont, with those presets renumbered.
    std::string soundFontWithout(std::string_view programs = {}) const {
        // Layout of the preset headers: after a chunk header of 8 bytes come records of 38 bytes,
        // each with a name of 20 bytes followed by the preset's number.
        constexpr std::size_t chunkHeader = 8;
        constexpr std::size_t presetSize = 38;
        constexpr std::size_t programOffset = 20;
        std::string bytes = *readFile(services().platform.folders.resources / "default.sf2");
        // Both searches run from the end, because the preset data follows the samples, whose bytes
        // could contain the same four letters by chance.
        const std::size_t end = bytes.rfind("pbag");
        for (auto at = bytes.rfind("phdr") + chunkHeader + programOffset; at < end;
             at += presetSize) {
            // Only the low byte is compared, which is enough for program numbers up to 127. With
            // "\x29", a preset numbered 41 becomes number 0. The length does not change, so the
            // chunk sizes still hold, and with no programs given the bytes come back as they were.
            if (programs.find(bytes[at]) != std::string_view::npos)
                bytes[at] = 0;
        }
        return bytes;
    }

    Path putInStorage(const std::string& name, const std::string& bytes) {
        return putFile(storage() / name, bytes);
    }

    // Needs the settings popup open. The list shows paths, so the slash in front of the name keeps
    // "mine.sf2" from matching a longer name with the same ending. `FAIL` leaves only this helper,
    // and the calling test carries on.
    void chooseFile(const std::string& name) {
        tap("OPEN SOUNDFONT FILE");
        for (const std::string& text : look().texts()) {
            if (text.ends_with("/" + name))
                return tap(text, 1500ms);
        }
        FAIL() << name << " is not listed";
    }

    // Closes the popups and leaves them closed. It plays one key and checks loudness and pitch: 30
    // cents either way around 440 Hz is roughly 432.4 to 447.7 Hz.
    void expectAViolinToSound() {
        closePopups();
        press(boxOf("A4").center());
        // The cast is to a reference, so it throws if the app runs with another kind of audio
        // output.
        auto& output = dynamic_cast<OfflineAudioOutput&>(*services().platform.audio);
        const HeardSound heard = listen(output, 500ms);
        release();
        EXPECT_GT(heard.peak(), -30);
        EXPECT_NEAR(heard.centsFrom(440), 0, 30);
    }

    // Ends in a settings popup that belongs to the new scene, not the one that was open before.
    void changeToTheChordsMode() {
        closePopups();
        openCarousel();
        tap("mode_chords.png", 2s);
        openSettings();
    }

    LoopbackServer server;
};

TEST_F(SoundFontTest, AChosenFileSoundsAtOnceAndAfterARestart) {
    putInStorage("mine.sf2", soundFontWithout());
    // Drops the programs logged during the start, so the check below sees those of the chosen
    // file.
    log();
    chooseFile("mine.sf2");
    EXPECT_THAT(log("program"), Contains(Field(&LogEvent::program, 40)));
    EXPECT_TRUE(sees("mine.sf2"));
    expectAViolinToSound();

    restart();
    EXPECT_THAT(log("loadSoundFont").back().path, EndsWith("mine.sf2"));
    openSettings();
    // Choosing the file already in use does nothing, and the list stays open. The report below has
    // one entry, for the default chosen afterwards, so this tap was not counted as a choice.
    chooseFile("mine.sf2");
    EXPECT_EQ(topPopup(), "ListFile") << "it is the one in use";
    tap("radio off.png", 1500ms);
    EXPECT_THAT(reported("Load Soundfont", "Filename"), ElementsAre("default.sf2"));
}

TEST_F(SoundFontTest, AFileWithoutTheThreeInstrumentsGivesWayToTheDefault) {
    // The flag tells whether the player sees the refusal. Bytes that are no SoundFont and a file
    // without programs 40, 41 and 42 are explained; a file that lacks only 41 is replaced by the
    // default without a word.
    const std::pair<std::string, bool> cases[] = {{"not a SoundFont", true},
                                                  {soundFontWithout("\x28\x29\x2a"), true},
                                                  {soundFontWithout("\x29"), false}};
    for (const auto& [bytes, isExplained] : cases) {
        putInStorage("bad.sf2", bytes);
        chooseFile("bad.sf2");
        EXPECT_EQ(sees(refusal), isExplained);
        EXPECT_TRUE(sees("default.sf2"));
        EXPECT_FALSE(settings().soundfontFile);
        expectAViolinToSound();
        openSettings();
    }
}

TEST_F(SoundFontTest, AChoiceIsNotSavedWhileItIsBeingTried) {
    const FoundFile bad{.name = "bad.sf2", .path = putInStorage("bad.sf2", "junk")};
    // Calls the switch directly, so that the short wait ends while the file is still being tried.
    // Loading right after saving replaces the settings in memory with the stored ones, so a choice
    // saved too early would show.
    services().soundFontSwitch.use(bad, view(), {});
    wait(150ms);
    settings().saveSettings();
    settings().loadSettings();
    EXPECT_FALSE(settings().soundfontFile);
}

TEST_F(SoundFontTest, TheAppStartsAndSoundsWhenTheChosenFileIsDeletedOrCorrupted) {
    const std::string whole = soundFontWithout();
    // Zero stands for deleting the file; the other value cuts it to half its length.
    for (const std::size_t bytesLeft : {std::size_t{0}, whole.size() / 2}) {
        // Written again in each round, since the round before removed it.
        const Path file = putInStorage("mine.sf2", whole);
        chooseFile("mine.sf2");
        ASSERT_TRUE(sees("mine.sf2"));
        // The file is changed while the app is not running, so the damage is first met at the next
        // start.
        quit();
        if (bytesLeft == 0)
            std::filesystem::remove(file);
        else
            std::filesystem::resize_file(file, bytesLeft);

        restart();
        expectAViolinToSound();
        openSettings();
        EXPECT_TRUE(sees("default.sf2"));
    }
}

TEST_F(SoundFontTest, OnlyAWholeDownloadIsTakenIntoUse) {
    const std::string whole = soundFontWithout();
    // One reply is an error status with a body, the other is a good reply that breaks off early.
    // Neither may leave a file behind under the final name.
    for (const LoopbackServer::Reply& failure :
         {LoopbackServer::Reply{.status = 503, .body = "Busy"},
          LoopbackServer::Reply{.body = whole, .fault = Fault::CutShort}}) {
        server.on("/hq.sf2", failure);
        tap(downloadButton);
        EXPECT_TRUE(sees("Error"));
        EXPECT_FALSE(isFile(documents() / "HQSoundfont.sf2"));
        tap("OK");
    }

    server.on("/hq.sf2", {.body = whole});
    tap(downloadButton);
    EXPECT_TRUE(sees("Soundfont downloaded") && sees("HQSoundfont.sf2"));
    restart();
    EXPECT_THAT(log("loadSoundFont").back().path, EndsWith("HQSoundfont.sf2"));
}

TEST_F(SoundFontTest, ADownloadOutlivesItsSceneAndShowsInTheNextUntilItStops) {
    constexpr char progress[] = " 3.5\nMB";
    // The body is 7 MB and the server stops halfway, so the progress stands still at 3.5 MB while
    // the scene changes.
    server.on("/hq.sf2", {.body = std::string(7 << 20, 'x'), .fault = Fault::StallHalfway});
    tap(downloadButton);
    waitFor(progress);
    changeToTheChordsMode();
    EXPECT_TRUE(sees(progress) && !sees(downloadButton));
    // The new scene shows the download already running; a second request would mean that it had
    // started another.
    EXPECT_EQ(server.requests().size(), 1U);

    tap(cancelButton);
    EXPECT_TRUE(sees(downloadButton) && !sees(cancelButton));
    EXPECT_FALSE(isFile(documents() / "HQSoundfont.sf2"));
}

TEST_F(SoundFontTest, ADownloadOfUnstatedLengthCountsTheMegabytesThatArrived) {
    server.on("/hq.sf2", {.body = std::string(1 << 20, 'x'), .fault = Fault::Trickle});
    tap(downloadButton);
    waitUntil([this] {
        const auto texts = look().texts();
        return std::ranges::any_of(texts, [](const std::string& text) {
            // Zero is excluded so that the wait ends only once the count has moved.
            return text.ends_with("\nMB") && text != " 0.0\nMB";
        });
    });
    tap(cancelButton);
    EXPECT_TRUE(sees(downloadButton));
}

TEST_F(SoundFontTest, AFilePastTheBoundOfADownloadIsCalledTooLarge) {
    // The header states one byte more than the limit while the body is tiny, so the refusal has to
    // come from the stated length and not from counting what arrives.
    server.on("/hq.sf2", {.headers = {{"Content-Length",
                                       std::to_string(ReplyBounds::soundFont.sizeLimit + 1)}},
                          .body = "bytes",
                          .fault = Fault::Unannounced});
    tap(downloadButton);
    EXPECT_TRUE(sees("The file is too large to download."));
    tap("OK");
    EXPECT_TRUE(sees(downloadButton));
    EXPECT_FALSE(isFile(documents() / "HQSoundfont.sf2"));
}

TEST_F(SoundFontTest, ADownloadThatEndsUnderAnotherSceneIsListedButNotTaken) {
    server.on("/hq.sf2", {.body = "bytes"});
    // Closes the popup that `SetUp` opened, so the one added below is new and did not start the
    // download.
    back();
    // No frame passes between the start and the opening, so the download is still under way then.
    services().soundFontDownload.start(server.url("/hq.sf2"), Owner(), {});
    view().add<SettingsPopup>(services()).show();
    wait(settleTime);
    EXPECT_TRUE(sees(downloadButton) && !sees(cancelButton));
    EXPECT_FALSE(settings().soundfontFile);
    tap("OPEN SOUNDFONT FILE");
    EXPECT_THAT(look().texts(), Contains(EndsWith("/HQSoundfont.sf2")));
}

TEST(ShortPathTest, KeepsTheLastTwoComponentsAndWholeCharacters) {
    // Counts characters and not bytes. The second case goes from 19 characters to exactly 16,
    // though its Cyrillic letters make that 19 bytes in UTF-8. The last two components are kept
    // even when they alone are too long, as the fourth case shows with 23 characters.
    const auto fits = [](const std::string& text) { return characterCount(text) <= 16; };
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/c.sf2", "/a/b/c.sf2"},
        {"/дом/музыка/b/c.sf2", "/дом/.../b/c.sf2"},
        {"C:\\sounds\\mine\\b\\c.sf2", "C:\\s...\\b\\c.sf2"},
        {"/home/a long folder/c.sf2", ".../a long folder/c.sf2"},
        {"a very long folder/c.sf2", "a very long folder/c.sf2"},
    };
    for (const auto& [path, shown] : cases)
        EXPECT_EQ(shortenPath(path, fits), shown);
}

} // namespace
} // namespace virelle::test
