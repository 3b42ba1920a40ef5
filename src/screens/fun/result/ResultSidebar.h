#pragma once

#include "core/score/Levels.h"
#include "engine/base/Callback.h"
#include "engine/display/Group.h"

namespace virelle {

class LevelRing;
class Online;
class SongStandings;

/// What stands beside the score of a result: first the level ring, then the song's leaderboard or
/// an invitation to sign in. Whatever is replaced also drops what it was about to start.
class ResultSidebar : public Group {
public:
    explicit ResultSidebar(Online& online) : m_online(online) {}

    Signal<> viewDetails;
    Signal<> showPopupLogin;

    /// Fades a ring in, in place of all else.
    void showRing(UserLevel level, int gainedExp, Milliseconds fadeTime, Action onShown);
    /// From `showRing` until the leaderboard has taken over.
    LevelRing& ring() const { return *m_ring; }
    /// The board, or the invitation for a player who is signed out, takes over from the ring.
    void showLeaderboard(SongStandings& standings);
    bool invitesToSignIn() const { return m_card && m_isInvitation; }
    void clear() { removeAllChildren(); }

private:
    Group& addBoard(SongStandings& standings);
    Group& addInvitation();

    Online& m_online;
    Handle<LevelRing> m_ring;
    /// The board or the invitation.
    Handle<Group> m_card;
    bool m_isInvitation = false;
};

} // namespace virelle
