#pragma once

#include "engine/base/Time.h"
#include "engine/input/TouchEvent.h"
#include "monkey/Aim.h"

namespace virelle::test {

class Watchdog;

/// All that the monkey can do to the running app. Its fingers touch through the Watchdog, which
/// learns which notes they start.
class Hands {
public:
    Hands(Player& player, Chance& chance, Watchdog& watchdog)
        : m_player(player), m_chance(chance), m_watchdog(watchdog) {}

    /// What was touched since the last call, for the trace.
    std::string takeRemarks();

    void tapSomething();
    /// Too quick for any animation to end between the taps.
    void tapInAHurry();
    /// Two fingers come down on two things, and lift one after the other.
    void tapTwoThings();
    void tapAnywhere();
    void drag();
    /// Up to four fingers wander and lift; one of them may stay down through the next steps.
    void useSeveralFingers();
    /// Saws away at the bow, across the strings.
    void bowWildly();
    /// Plays the fun mode's notes, the lit notes of the fingerboard or the prototype's falling
    /// notes, at times to the song's end.
    void playTheSong();
    void pressBack();
    void type();
    void suspendAndResume();
    void pause();

    void liftFingers();
    /// The app has gone, and the fingers with it.
    void forgetFingers() { m_fingers.clear(); }

private:
    Point anywhere();
    Point something();
    void tap(Point position, Milliseconds settle);
    void put(TouchId finger, Point position);
    /// Ends the touch, or at times cancels it.
    void lift(TouchId finger);
    void slide(Point from, Point to, Milliseconds time);
    /// Moves every finger that is down at once, several times a frame as on a real screen.
    void wander(int frameCount, double speed);
    void bowSong(Milliseconds time);
    void fingerSong(int noteCount);
    void fingerPrototype(int noteCount);
    bool isPlaying(const std::string& scene) const;

    Player& m_player;
    Chance& m_chance;
    Watchdog& m_watchdog;
    Aim m_aim{m_player, m_chance};
    std::map<TouchId, Point> m_fingers;
    std::string m_remarks;
};

} // namespace virelle::test
