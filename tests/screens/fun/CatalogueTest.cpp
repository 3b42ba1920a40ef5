/*
 * Bows every song of the catalogue to its end, one parameterised test for each, and checks the
 * popup, the silence afterwards and the bounds of the score. The parameter is an index, which
 * picks both the song and the instrument.
 */
#include "core/Core.h"
#include "core/score/MaxScores.h"
#include "core/settings/SettingValues.h"
#include "music/SongData.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "support/BowPlayer.h"
#include "support/ScreenTest.h"

namespace virelle::test {
namespace {

/// One test for each song, so that they run side by side.
class CatalogueTest : public ScreenTest, public testing::WithParamInterface<std::size_t> {};

const SongRecord& songAt(std::size_t index) {
    // Built at the first call and kept, so the references handed out stay valid.
    static const SongData catalogue;
    return catalogue.songs()[index];
}

TEST_P(CatalogueTest, TheSongCanBeBowedToItsResult) {
    const SongRecord& song = songAt(GetParam());
    const Instrument instrument = allInstruments[GetParam() % allInstruments.size()];
    Launch launch = BowPlayer::funMode(song);
    launch.settings = [instrument](SettingValues& settings) {
        settings.showTutorialPlayFun = true;
        settings.instrument = instrument;
    };
    start(launch);
    BowPlayer(*this).playToEnd();

    EXPECT_EQ(topPopup(), "PopupResultPlayFun");
    EXPECT_THAT(notesLeftSounding(log()), testing::IsEmpty());
    const auto best = services().online.user.getSongScore(song.file, instrument);
    EXPECT_LE(best.score, services().core.maxScores.getMaxScore(song));
    EXPECT_GE(best.star, 1.5) << best.score;
}

// googletest wants unique names made of letters, digits and underscores, so the stems of the song
// files have to keep to that.
INSTANTIATE_TEST_SUITE_P(Each, CatalogueTest,
                         testing::Range<std::size_t>(0, SongData().songs().size()),
                         [](const auto& test) { return Path(songAt(test.param).file).stem(); });

} // namespace
} // namespace virelle::test
