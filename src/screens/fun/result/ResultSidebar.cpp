/*
 * Fades a level ring in beside the score, then hands the place over to one card: the song's board,
 * or an invitation when the player is signed out. Whether a ring is still up sets the timing, so a
 * card without one starts to fade in at once. Button presses on the cards are passed on as this
 * group's own signals, except for inviting friends, which goes straight to Facebook.
 */
#include "screens/fun/result/ResultSidebar.h"

#include "engine/Runtime.h"
#include "engine/time/Transitions.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/social/FacebookV4Manager.h"
#include "screens/fun/result/LevelRing.h"
#include "screens/fun/result/MiniLeaderBoard.h"
#include "screens/fun/result/ResultToLogin.h"
#include "screens/fun/result/SongStandings.h"

namespace virelle {

namespace {

constexpr Milliseconds ringLinger = 1000ms;
constexpr Milliseconds handOverTime = 300ms;

// Alpha is zeroed before the transition starts, so the object stays unseen during the delay too.
void fadeIn(DisplayObject& object, Milliseconds time, Milliseconds delay, Action done = {}) {
    object.alpha = 0;
    transitions().to(object, {.alpha = 1,
                              .time = time,
                              .delay = delay,
                              .easing = Easing::OutQuad,
                              .onComplete = std::move(done)});
}

} // namespace

void ResultSidebar::showRing(UserLevel level, int gainedExp, Milliseconds fadeTime,
                             Action onShown) {
    clear();
    m_ring = add<LevelRing>(level, gainedExp);
    fadeIn(*m_ring, fadeTime, 0ms, std::move(onShown));
}

void ResultSidebar::showLeaderboard(SongStandings& standings) {
    if (m_card)
        m_card->removeSelf();
    // Kept from this moment, so `invitesToSignIn` tells which card is up even after the account
    // has changed.
    m_isInvitation = !m_online.user.isSignedInUser();
    m_card = m_isInvitation ? addInvitation() : addBoard(standings);
    // With a ring up the card starts at 1300 ms, after 1000 ms of linger and the 300 ms in which
    // the ring fades out, so the two do not overlap.
    fadeIn(*m_card, handOverTime, m_ring ? ringLinger + handOverTime : 0ms);
    if (m_ring) {
        transitions().to(*m_ring, {.alpha = 0,
                                   .time = handOverTime,
                                   .delay = ringLinger,
                                   .easing = Easing::InQuad,
                                   .onComplete = [this] { m_ring->removeSelf(); }});
    }
}

Group& ResultSidebar::addBoard(SongStandings& standings) {
    auto& board = add<MiniLeaderBoard>(m_online, standings.getRecordData());
    board.viewDetails.connect(*this, [this] { viewDetails.emit(); });
    board.inviteFriends.connect(*this, [this] { m_online.facebook.invitePlay(); });
    const auto updateUserRankNumber = [&board, &standings] {
        if (const auto rank = standings.countryRank())
            board.updateRankNumber(*rank);
    };
    // Connected for the board, as the lambda holds a reference to it and the standings can outlive
    // it. The direct call below shows a cached rank without waiting for the backend.
    standings.changed.connect(board, updateUserRankNumber);
    updateUserRankNumber();
    return board;
}

Group& ResultSidebar::addInvitation() {
    auto& invitation = add<ResultToLogin>(m_online.ui);
    invitation.showPopupLogin.connect(*this, [this] { showPopupLogin.emit(); });
    return invitation;
}

} // namespace virelle
