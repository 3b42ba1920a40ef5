#pragma once

namespace virelle::test {

class Visitor;

/// The song of today's challenge.
inline constexpr char challengeSong[] = "ode_to_joy.rmid";

/// Fills the visitor's backend with players, their scores, two challenges and shared songs.
void serveCommunity(Visitor& visitor);

/// Makes the visitor one of those players.
void signIn(Visitor& visitor);
/// Notes that the visitor took part in yesterday's challenge, so that a reward waits.
void completeYesterdaysChallenge(Visitor& visitor);

} // namespace virelle::test
