/*
 * Tests recording on two levels. A Take alone gets presses, releases and clock times and is read
 * back as a MIDI score; then the whole scene records notes played by finger, and the saved file is
 * checked through midicsv, in both play modes and in the songbook. The scene tests start a
 * recording, play, and save with the stop button and SAVE, and some break this path with a failed
 * write or a song that cuts in.
 */
#include "core/Core.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/io/Files.h"
#include "music/midi/MidiConversions.h"
#include "music/midi/MidiWriter.h"
#include "screens/Services.h"
#include "screens/notes/NotesFixture.h"
#include "screens/notes/record/Take.h"
#include "support/BowPlayer.h"
#include "support/Shell.h"

namespace virelle::test {

namespace {

using testing::HasSubstr;
using namespace std::string_literals;

TEST(TakeTest, MakesTheSameBytesAsEver) {
    Take take(500ms, 980'456);
    // The s suffix keeps the zero bytes, at which a plain literal would end when it became a
    // string.
    EXPECT_EQ(writeMidi(take.score()), "MThd\0\0\0\6\0\0\0\1\3\xE8MTrk\0\0\0\4\0\xFF\x2F\0"s);

    take.setRecordStartTime({69, 2}, 1500ms);
    take.recordNotes({69, 2}, 2000ms);
    EXPECT_EQ(writeMidi(take.score()),
              "MThd\0\0\0\6\0\1\0\2\0\x60"
              "MTrk\0\0\0\x23\0\xFF\3\x09melody_41\0\xC1\x28\0\xFF\x51\3\x0E\xF5\xE8"
              "\x61\x91\x45\x50\x30\x81\x45\x50\0\xFF\x2F\0"
              "MTrk\0\0\0\4\0\xFF\x2F\0"s);
}

// A start waits for the release of the same button, and the pair of numbers names the button:
// pitch 62 is held on two of them at once, and each keeps its own start.
TEST(TakeTest, EachPressOfEachButtonMakesOneNote) {
    // With 96 ticks to a beat, a beat of 96,000 microseconds makes one tick last 1 ms, so the
    // spans below read as milliseconds: pressed at 10 and released at 40 gives {10, 30}.
    constexpr int millisecondTicks = 96'000;
    Take take(0ms, millisecondTicks);
    // A release without a press before it makes no note. The second release of {62, 1} at 90 ms is
    // such a case too, and the press at 100 ms that is never released also leaves nothing.
    take.recordNotes({55, 0}, 5ms);
    take.setRecordStartTime({62, 0}, 10ms);
    take.setRecordStartTime({62, 1}, 20ms);
    take.recordNotes({62, 0}, 40ms);
    take.recordNotes({62, 1}, 80ms);
    take.recordNotes({62, 1}, 90ms);
    take.setRecordStartTime({76, 3}, 100ms);

    std::vector<std::pair<double, double>> spans;
    const MidiFile score = take.score();
    for (const MidiEvent& event : score.tracks.at(0)) {
        if (const auto* note = event.as<MidiNote>())
            spans.emplace_back(event.time, note->duration);
    }
    EXPECT_EQ(spans, (decltype(spans){{10, 30}, {20, 60}}));
}

class RecordingTest : public NotesFixture {
protected:
    void startRecording(ScreenInfo screen = ScreenInfo::phone()) {
        start(notesMode(screen, {.record = true}));
        wait(1s);
    }

    void play(const std::string& name, Milliseconds length, Milliseconds rest = 0ms) {
        press(note(name));
        wait(length);
        release();
        wait(rest);
    }

    std::vector<FolderEntry> recordings() const { return listFolder(documents() / "records"); }

    // Expects the records folder to hold no older take, since it returns the first entry; if
    // nothing was saved, at(0) throws.
    Path saveTake() {
        tap("btn_stop.png");
        tap("SAVE");
        return recordings().at(0).path;
    }
};

TEST_F(RecordingTest, TheFileHoldsThePitchesAndTimesThatWerePlayed) {
    startRecording(ScreenInfo::tablet());
    // The take that began on entering is thrown away, so the times below count from the record
    // button. The 1000 ms after that tap are 96.96 ticks and put A4 at 96; its 500 ms are 48.5
    // ticks, so it ends at 144, and the rest of 250 ms leads to 168.
    tap("btn_stop.png");
    tap("DELETE");
    tap("btn_record2.png", 1000ms);
    play("A4", 500ms, 250ms);
    // D4 needs a second finger and its own release, because play() presses and lifts the first
    // one. Both notes start at 168 and end at 264.
    press(note("D4"), 2);
    play("E5", 1000ms);
    release(2);
    const Path file = saveTake();

    // A tick lasts 10.31 ms, and each delta is rounded down.
    EXPECT_THAT(runCommand("midicsv " + shellWord(file)).output,
                HasSubstr("1, 0, Tempo, 990123\n"
                          "1, 96, Note_on_c, 1, 69, 80\n"
                          "1, 144, Note_off_c, 1, 69, 80\n"
                          "1, 168, Note_on_c, 1, 76, 80\n"
                          "1, 168, Note_on_c, 1, 62, 80\n"
                          "1, 264, Note_off_c, 1, 76, 80\n"
                          "1, 264, Note_off_c, 1, 62, 80\n"
                          "1, 264, End_track\n"));
    // The value of the event is the number of notes in the take.
    EXPECT_EQ(analytics("Record a song"), (std::vector<AnalyticsAttributes>{{{"Value", 3.0}}}));
    EXPECT_TRUE(sees("Start recording"));
}

TEST_F(RecordingTest, ATakePlaysInBothModes) {
    startRecording();
    for (const char* name : {"D4", "F4#", "A4", "E5"})
        play(name, 300ms, 100ms);
    const Path file = saveTake();
    const SongRecord take{.file = file.filename(), .localPath = file, .isRecord = true};
    const std::vector tune{62, 66, 69, 76};

    selectSong(take);
    EXPECT_EQ(followGuide(*this), tune);

    quit();
    start(BowPlayer::funMode(take));
    // Reading the log drops what it held, so that the notes collected below come from the bowing
    // alone.
    log();
    BowPlayer(*this).playToEnd();
    std::vector<int> bowed;
    for (const LogEvent& event : log("noteOn"))
        bowed.push_back(*event.key);
    EXPECT_EQ(bowed, tune);
}

TEST_F(RecordingTest, ASongbookThatWasOpenBeforeListsTheNewTake) {
    startRecording();
    // The songbook is opened once before the take exists, so a list that was built then and kept
    // would lack the new file.
    tap("btn_songbook.png");
    back();
    play("A4", 300ms);
    const Path file = saveTake();
    tap("btn_songbook.png");
    tap("MIDI & RECORDS", 1s);
    EXPECT_THAT(look().texts(), testing::Contains(HasSubstr(file.stem().string())));
}

TEST_F(RecordingTest, ATakeThatCannotBeWrittenIsKeptForAnotherTry) {
    startRecording();
    play("A4", 300ms);
    // A plain file now stands where the folder should be, so no take can be written into it. The
    // call returns something false on success.
    ASSERT_FALSE(writeFileAtomically(documents() / "records", "in the folder's way"));
    tap("btn_stop.png");
    tap("SAVE", 1s);
    EXPECT_TRUE(sees("Error"));
    EXPECT_TRUE(analytics("Record a song").empty());

    // With the way clear, SAVE works without playing again, which shows that the failed attempt
    // did not drop the notes.
    removeFile(documents() / "records");
    tap("OK", 1s);
    tap("SAVE");
    EXPECT_THAT(runCommand("midicsv " + shellWord(recordings().at(0).path)).output,
                HasSubstr("Note_on_c, 1, 69"));
}

TEST_F(RecordingTest, ASongEndsATakeUnsavedAndATakeEndsASong) {
    startRecording();
    EXPECT_FALSE(services().core.settings.lastMode) << "entering to record is no choice of mode";
    play("A4", 300ms);
    selectSong(catalogueSong("ode_to_joy.rmid"));
    wait(1s);
    EXPECT_FALSE(sees("Recording..."));
    EXPECT_TRUE(recordings().empty());

    chooseFromMenu("icon_record_big.png");
    EXPECT_TRUE(litNotes(*this).empty());
    play("D4", 300ms);
    saveTake();
    // One note, not two: the A4 of the take that the song cut off does not carry over into this
    // one.
    EXPECT_EQ(analytics("Record a song"), (std::vector<AnalyticsAttributes>{{{"Value", 1.0}}}));
}

} // namespace

} // namespace virelle::test
