/*
 * Checks icons by the pictures they draw and the events they send. The atlases are loaded in the
 * fixture's constructor, before a test creates an icon. The animated ones are sampled partway and
 * at rest.
 */
#include "ui/WidgetFixture.h"
#include "ui/icon/RecordIcon.h"
#include "ui/icon/ResultStarScoreGroup.h"
#include "ui/icon/SongbookStarScore.h"

namespace virelle::test {

class IconTest : public WidgetFixture {
protected:
    IconTest() { loadAtlases(); }
};

TEST_F(IconTest, TheRecordIconAlternatesAndIgnoresTapsWhileItMoves) {
    auto& icon = stage().add<RecordIcon>();
    icon.setPosition(middle);
    icon.onTapRecordIcon.connect(*this, [this](RecordIcon::State state) {
        events.push_back(state == RecordIcon::State::Record ? "record" : "normal");
    });
    click(middle);
    runFrames(100ms);
    // Comes while the icon is still moving and must neither switch it back nor send an event.
    click(middle);
    runFrames(100ms);
    EXPECT_EQ(drawnImages().back(), "btn_stop.png");
    click(middle);
    runFrames(200ms);
    EXPECT_EQ(drawnImages().back(), "btn_record2.png");
    EXPECT_THAT(events, ElementsAre("record", "normal"));
}

TEST_F(IconTest, ResultStarsFillTheLastHalfAfterAPause) {
    auto& group = stage().add<ResultStarScoreGroup>();
    note(group.playSoundFillStar, "chime");
    const auto filled = [&group] {
        return group.star(0).filledFraction() + group.star(1).filledFraction() +
               group.star(2).filledFraction();
    };
    // One group is filled again and again, so each fill has to start from empty: after 3 stars,
    // 2.5 must first show 2.
    for (const double stars : {3.0, 2.5, 2.0, 1.5, 1.0, 0.5, 0.0}) {
        SCOPED_TRACE(stars);
        events.clear();
        group.fill(stars);
        // The last half is still missing at this point and is there 410 ms later. A chime belongs
        // to each completed star, so 2.5 gives two and 0.5 none.
        runFrames(stars > 0.5 ? 1290ms : 490ms);
        EXPECT_NEAR(filled(), std::max(0.0, stars - 0.5), 1e-9);
        runFrames(410ms);
        EXPECT_NEAR(filled(), stars, 1e-9);
        EXPECT_EQ(events.size(), static_cast<std::size_t>(stars));
    }
}

TEST_F(IconTest, SongbookStarsAreWhole) {
    // The half is dropped, not rounded up.
    stage().add<SongbookStarScore>().setStar(2.5);
    EXPECT_THAT(drawnImages(),
                ElementsAre("star_small_full.png", "star_small_full.png", "star_small_empty.png"));
}

} // namespace virelle::test
