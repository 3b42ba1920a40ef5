/*
 * Exercises the carousel of mode cards by swipes, taps and the back key, and then what surrounds
 * it: the carols, the video link and the change of language. Leaving is checked through the
 * reported scene entries, so a second, unwanted entry would show. Reading the log also empties it,
 * which is why some tests call log() just before the action they watch.
 */
#include "screens/shell/carousel/SelectMode.h"

#include "ShellFixture.h"
#include "core/language/Localizer.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "music/SongLoader.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char chords[] = "mode_chords.png";
constexpr char fun[] = "mode_fun.png";
constexpr char notes[] = "mode_note.png";

class SelectModeTest : public ShellTest {
protected:
    void open(std::function<void(AppOptions&)> options = {}) {
        startIn(sceneNames::selectMode, std::move(options));
        wait(100ms);
    }

    // A card counts as centred when it lies within one pixel of 640, the middle of the 1280 wide
    // stage. The answer is none while the cards are between places.
    std::string centredCard() const {
        for (const char* card : {chords, fun, notes}) {
            if (sees(card) && std::abs(boxOf(card).center().x - 640) < 1)
                return card;
        }
        return "none";
    }

    // The second afterwards lets the cards settle, so a result can be read at once.
    void swipe(double distance, Milliseconds time) {
        drag({640, 300}, {640 + distance, 300}, time);
        wait(1s);
    }
};

TEST_F(SelectModeTest, ASwipeSettlesOnTheNearestCardAndAFlickOnTheNext) {
    const struct {
        double distance;
        Milliseconds time;
        const char* card;
    } swipes[] = {
        {-300, 400ms, fun},    {-340, 400ms, notes}, {-30, 100ms, chords}, {-30, 100ms, fun},
        {-30, 250ms, fun},     {30, 100ms, chords},  {30, 100ms, notes},   {600, 400ms, fun},
        {-340, 100ms, chords}, {-340, 100ms, notes}, {-340, 100ms, fun},
    };
    open();
    for (const auto& [distance, time, card] : swipes) {
        swipe(distance, time);
        ASSERT_EQ(centredCard(), card) << distance << " in " << time.count();
        // A neighbour shows on either side after every swipe, so the row has no end.
        EXPECT_TRUE(sees(chords) && sees(fun) && sees(notes));
    }
}

TEST_F(SelectModeTest, NeitherAFingerThatStraysAndReturnsNorACancelledOneChooses) {
    open();
    press({640, 300});
    // Straying 20 pixels is enough to give up the tap, even though the finger is lifted where it
    // came down.
    moveTo({640, 320});
    moveTo({640, 300});
    release();
    wait(1s);
    press({640, 300});
    runtime().cancelTouches();
    wait(1s);
    EXPECT_EQ(look().scene, "SelectMode");
}

TEST_F(SelectModeTest, ATappedCardSlidesInZoomsAndOpensWhateverIsPressedMeanwhile) {
    open();
    log();
    tap(chords, 400ms);
    EXPECT_EQ(centredCard(), chords);
    // The choice is stored while the card is still moving, before the scene changes.
    EXPECT_EQ(settings().modeSelected, 0);
    // Neither the back key nor another card may change the goal once a card was chosen.
    back(100ms);
    tap(fun, 100ms);
    EXPECT_EQ(look().scene, "SelectMode");
    wait(2s);
    EXPECT_THAT(reported("EnterScene", "SceneName"), ElementsAre("PlayWithChords"));

    restart();
    openCarousel();
    EXPECT_EQ(centredCard(), chords);
}

TEST_F(SelectModeTest, TheBackKeyLeavesOnceAndBeatsAFingerThatWasDown) {
    open();
    log();
    press(boxOf(fun).center());
    // Two presses and the lifted finger compete without any time between them. The fun card would
    // lead to the same scene, so it is the single entry that proves the point.
    back(0ms);
    back(0ms);
    release();
    wait(2s);
    EXPECT_THAT(reported("EnterScene", "SceneName"), ElementsAre("PlayFun"));
}

TEST_F(SelectModeTest, TheFirstRunGoesStraightToTheFunModeOnce) {
    start({.scene = sceneNames::selectMode});
    wait(100ms);
    // The first call starts the change of scene and uses up the first run, so the second returns
    // false.
    EXPECT_TRUE(scenes().currentAs<SelectMode>()->checkRunAppInTheFirstTime());
    EXPECT_FALSE(scenes().currentAs<SelectMode>()->checkRunAppInTheFirstTime());
    wait(1s);
    EXPECT_THAT(reported("Select Mode", "Target Scene"), ElementsAre("PlayFun"));
}

TEST_F(SelectModeTest, CarolsFollowEachOtherAfterAPauseUntilTheSceneIsLeft) {
    open();
    LogEvent playing = log("playFile").at(0);
    for (int turn = 0; turn < 4; ++turn) {
        const auto song =
            services().core.songLoader.loadSongFromMIDI({.localPath = playing.path}).song;
        // Measures to the start of the last melody note, at the song's first tempo.
        const Milliseconds lastStep =
            song->ticksToTime(song->melody.back().tick, song->tempo_events.front().tempo);
        // Nothing new may start within 4.8 s of that note; the next carol then has 100 steps of
        // 100 ms, or 10 s, to begin.
        runtime().advance(lastStep + 4800ms);
        ASSERT_THAT(log("playFile"), IsEmpty());
        std::vector<LogEvent> started;
        for (int step = 0; step < 100 && started.empty(); ++step) {
            runtime().advance(100ms);
            started = log("playFile");
        }
        ASSERT_EQ(started.size(), 1U);
        // A carol is never followed by itself.
        EXPECT_NE(started[0].path, playing.path);
        playing = started[0];
    }
    scenes().openScene(blankScene);
    EXPECT_EQ(log("stopFile").at(0).path, playing.path);
    // Ten minutes without a new carol show that the pending start was dropped with the scene.
    runtime().advance(600s);
    EXPECT_THAT(log("playFile"), IsEmpty());
}

TEST_F(SelectModeTest, HowToPlayIsOfferedOnlyWithAVideoAndStartsItOnTheMode) {
    open();
    EXPECT_FALSE(sees("icon_how_to_play.png"));

    open(
        [](AppOptions& app) { app.platform.deployment.links.howToPlay = "https://example.org/v"; });
    tap("icon_how_to_play.png");
    // Moves one card on, from fun to notes, where the same button opens the video at a later
    // second.
    swipe(-30, 100ms);
    tap("icon_how_to_play.png", 1s);
    EXPECT_THAT(openedUrls(), ElementsAre("https://example.org/v", "https://example.org/v?t=218"));
    EXPECT_EQ(look().scene, "SelectMode");
}

TEST_F(SelectModeTest, ANewLanguageShowsAtOnceAndAfterARestart) {
    // Looks the text up in the Spanish table itself, so the check does not depend on the language
    // in force. The key must exist there, as the result of find is used unchecked.
    const auto seesInSpanish = [this](StringKey key) {
        const StringTable& spanish = services().core.localizer.stringTable("es");
        return sees(spanish.find(nameOf(key))->second);
    };
    startIn(sceneNames::playFun);
    closePopups();
    openCarousel();
    tap("christmas_gift.png");
    back();
    tap("flag_border.png");
    tap("Español");
    EXPECT_TRUE(seesInSpanish(StringKey::POPUP_SELECT_LANGUAGE_TITLE));
    back();
    EXPECT_TRUE(sees("flag_spanish.png") && !sees("flag_english.png"));
    tap("christmas_gift.png");
    EXPECT_TRUE(seesInSpanish(StringKey::TITLE_COOL_APPS));
    EXPECT_TRUE(seesInSpanish(StringKey::MORE_APPS_NONE));
    back();

    back(1500ms);
    EXPECT_TRUE(sees(services().core.localizer.toUpperCase(
        services().core.getString(StringKey::CATEGORY_TOP_HITS))));
    closePopups();
    openCarousel();
    tap(notes, 2s);
    EXPECT_TRUE(seesInSpanish(StringKey::TITLE_SELECT_A_SONG));

    // The scene is built afresh here, so the Spanish title must come from the stored language.
    restart();
    EXPECT_TRUE(seesInSpanish(StringKey::TITLE_SELECT_A_SONG));
}

} // namespace
} // namespace virelle::test
