/*
 * Checks how validateLeaderboardData gives the current player a row in the country, global and
 * friends lists, and how getMyRecordData finds that row again. The tests build lists by hand,
 * validate them and compare sizes, ranks and names. The row follows the user's state at the time
 * of the call, so signing in between two calls changes it.
 */
#include "BoardFixture.h"
#include "online/account/User.h"
#include "screens/community/leaderboard/SocialSharingUtils.h"

#include <algorithm>

namespace virelle::test {
namespace {

using OwnRowTest = BoardTest;

TEST_F(OwnRowTest, EachVisibleListGetsOneRowPlacedByScore) {
    struct Case {
        std::optional<Provider> provider;
        std::string name;
        std::size_t friends;
    };
    start();
    setBest(1975, 2.5);
    // The friends list gains a row for Facebook alone: 3 rivals and Ann make 4, while a guest and
    // the other providers leave it at 3.
    for (const Case& who : {Case{std::nullopt, "Me", 3}, Case{Provider::Google, "Ann", 3},
                            Case{Provider::Email, "Ann", 3}, Case{Provider::Facebook, "Ann", 4}}) {
        user().userData = {};
        if (who.provider)
            signInAsAnn(*who.provider);
        LeaderboardData data{
            .listCountry = LeaderboardList(), .listGlobal = rivals(3), .listFriend = rivals(3)};
        // The second pass must recognise the row the first one added, or the sizes below would be
        // one too high.
        validateLeaderboardData(data, songId, user());
        validateLeaderboardData(data, songId, user());

        EXPECT_EQ(data.listCountry->size(), 1U);
        EXPECT_EQ(data.listGlobal->size(), 4U);
        EXPECT_EQ(data.listFriend->size(), who.friends);
        const MyRecord own = getMyRecordData(data.listGlobal, user()).value();
        EXPECT_EQ(own.rank, 3);
        EXPECT_EQ(own.record.user.displayName, who.name);
        EXPECT_EQ(own.record.starViolin, 2.5);
        EXPECT_EQ(own.record.me, !who.provider);
    }
}

TEST_F(OwnRowTest, AListThatHasThePlayerKeepsItsOrderAndAMissingOneStaysMissing) {
    start();
    signInAsAnn(Provider::Facebook);
    LeaderboardData data{.listGlobal = annAt(1, 3)};
    // Out of score order on purpose, so that sorting or inserting anew would show in the
    // comparison.
    std::ranges::reverse(*data.listGlobal);
    const LeaderboardData before = data;

    validateLeaderboardData(data, songId, user());
    EXPECT_EQ(data, before);
}

TEST_F(OwnRowTest, SigningInReplacesMe) {
    start();
    setBest(1985);
    // For a guest, Ann is one more rival, so "Me" makes the fourth row. Once she signs in, that
    // row must go and hers stay as it was.
    LeaderboardData data{.listCountry = rivals(2), .listGlobal = annAt(3, 3)};
    validateLeaderboardData(data, songId, user());
    ASSERT_EQ(data.listGlobal->size(), 4U);

    signInAsAnn();
    validateLeaderboardData(data, songId, user());
    EXPECT_EQ(data.listGlobal, annAt(3, 3));
    ASSERT_EQ(data.listCountry->size(), 3U);
    EXPECT_EQ(data.listCountry->at(1).user.displayName, "Ann");
}

} // namespace
} // namespace virelle::test
