#include "core/SceneNames.h"
#include "core/language/StringKey.h"
#include "core/settings/SettingValues.h"
#include "engine/Runtime.h"
#include "engine/io/Files.h"
#include "screens/Services.h"
#include "support/BowPlayer.h"
#include "support/MidiSketch.h"
#include "support/NotesPlayer.h"
#include "support/ScreenTest.h"
#include "ui/Ui.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::IsEmpty;

enum class Instrument { Fingerboard, Bow, BowOverChords };

/// A play mode, and how a finger makes it sound.
struct Mode {
    const char* name;
    std::function<Player::Launch()> launch;
    Instrument instrument;
    /// Of the notes that a finger starts.
    int channel;
    /// What comes over the instrument while a finger holds a note: the fun mode takes one finger
    /// at a time, so the back key brings its cover there.
    const char* cover = "ControlPanel";
};

const SongRecord slowSong{.file = "slow.mid", .title = "Slow", .author = "Anonymous"};

Player::Launch funMode() {
    return BowPlayer::funMode(slowSong);
}

Player::Launch chordsMode() {
    return {.scene = sceneNames::playWithChords};
}

Player::Launch phoneNotes() {
    return notesMode();
}

Player::Launch tabletNotes() {
    return notesMode(ScreenInfo::tablet());
}

class HeldNotesTest : public ScreenTest, public testing::WithParamInterface<Mode> {
protected:
    void SetUp() override {
        createFolder(documents() / "songs");
        // Long notes, so that only the player ends them.
        ASSERT_FALSE(writeFileAtomically(
            documents() / "songs" / slowSong.file,
            midiOf({{.name = "melody", .program = 40, .notes = {{0, 69, 9600}, {9600, 74, 9600}}},
                    {.name = "bass",
                     .program = 32,
                     .channel = 1,
                     .notes = {{0, 45, 9600}, {9600, 50, 9600}}}})));
        start(GetParam().launch());
        wait(settleTime);
    }

    /// Starts a note with finger 1, and keeps it going.
    void startNote() {
        switch (GetParam().instrument) {
        case Instrument::Fingerboard:
            press(look().all("note_unactiver_mobile.png").at(10).box.center());
            break;
        case Instrument::Bow:
            m_bow.playNextNote();
            break;
        case Instrument::BowOverChords:
            m_bow.tiltTo(2);
            m_bow.stroke();
            break;
        }
        keepAtIt(100ms);
    }

    /// Finger 1 goes on as before.
    void keepAtIt(Milliseconds time) {
        if (GetParam().instrument == Instrument::Fingerboard)
            wait(time);
        else
            m_bow.draw(time);
    }

    void lift() {
        if (GetParam().instrument == Instrument::Fingerboard)
            release();
        else
            m_bow.letGo();
    }

    /// With the back key, or a second finger on the menu button, while the first one plays on.
    void cover() {
        if (GetParam().cover == std::string("QuitDialog")) {
            driver().key(Key::Back);
        } else {
            press(boxOf("ic_setting.png").center(), 2);
            keepAtIt(50ms);
            release(2);
        }
        keepAtIt(settleTime);
        ASSERT_EQ(topPopup(), GetParam().cover);
    }

    /// The keys that a finger started and that did not end, since the log was last read.
    std::vector<int> sounding() { return played(log()); }

    std::vector<int> played(const std::vector<LogEvent>& heard) const {
        std::vector<int> keys;
        for (const auto& [channel, key] : notesLeftSounding(heard)) {
            if (channel == GetParam().channel)
                keys.push_back(key);
        }
        return keys;
    }

    BowPlayer m_bow{*this, GetParam().instrument == Instrument::BowOverChords ? 6.5 : 8.2};
};

TEST_P(HeldNotesTest, ANoteHeldWhileAPopupOpensEndsThereAndNothingSoundsUnderIt) {
    log();
    startNote();
    cover();
    const Milliseconds covered = now();
    keepAtIt(300ms);
    const std::vector<LogEvent> heard = log();
    const auto struck = [&](const LogEvent& event) {
        return event.type == "noteOn" && event.channel == GetParam().channel;
    };
    ASSERT_TRUE(std::ranges::any_of(heard, struck)) << "a note sounds";
    EXPECT_THAT(played(heard), IsEmpty()) << "it ends as the popup comes";
    EXPECT_FALSE(std::ranges::any_of(heard, [&](const LogEvent& event) {
        return struck(event) && event.at > covered;
    })) << "the finger plays nothing under the popup";
    lift();
    back();
    EXPECT_EQ(topPopup(), "");
    EXPECT_THAT(sounding(), IsEmpty());

    startNote();
    EXPECT_THAT(sounding(), testing::SizeIs(1)) << "a note sounds again";
    lift();
    wait(100ms);
    EXPECT_THAT(sounding(), IsEmpty());
}

// As when a save fails in the middle of a song.
TEST_P(HeldNotesTest, ANoteHeldWhenADialogComesEndsAndItsLiftLeavesTheDialogOpen) {
    log();
    startNote();
    services().ui.dialog.tell(StringKey::TITLE_ERROR, "Your progress could not be saved yet.");
    keepAtIt(300ms);
    EXPECT_THAT(sounding(), IsEmpty());
    lift();
    wait(settleTime);
    EXPECT_EQ(topPopup(), "AndroidDialog") << "the finger taps nothing as it lifts";
    EXPECT_THAT(sounding(), IsEmpty());
}

TEST_P(HeldNotesTest, AStrayEndLeavesTheNextNoteToItsFinger) {
    driver().touch(TouchPhase::Ended, 7, {10, 10});
    log();
    startNote();
    driver().touch(TouchPhase::Ended, 7, {10, 10});
    keepAtIt(100ms);
    lift();
    wait(100ms);
    const std::vector<LogEvent> heard = log();
    EXPECT_GT(std::ranges::count(heard, "noteOn", &LogEvent::type), 0);
    EXPECT_THAT(played(heard), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryPlayMode, HeldNotesTest,
                         testing::Values(Mode{"fun", funMode, Instrument::Bow, 0, "QuitDialog"},
                                         Mode{"chords", chordsMode, Instrument::BowOverChords, 0},
                                         Mode{"notes", phoneNotes, Instrument::Fingerboard, 15},
                                         Mode{"tabletNotes", tabletNotes, Instrument::Fingerboard,
                                              15}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace virelle::test
