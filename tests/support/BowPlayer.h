#pragma once

#include "music/SongRecord.h"
#include "support/Player.h"

namespace virelle::test {

/// Plays the fun mode with one finger, knowing only what is on the screen. It lets each note reach
/// its check point, and draws the bow on until the next. It expects the default play area.
///
///     start(BowPlayer::funMode(song));
///     BowPlayer(*this).playToEnd();
class BowPlayer {
public:
    /// The chords mode can be bowed too, given the narrower angle of its sectors.
    explicit BowPlayer(Player& player, double sectorAngle = 8.2)
        : m_player(player), m_sectorAngle(sectorAngle) {}

    /// The launch of a player who has done the tutorial: into that song, or the songbook.
    static Player::Launch funMode(std::optional<SongRecord> song = {});

    /// Until a popup opens or the scene changes.
    void playToEnd();
    /// After these two the finger stays on the bow.
    void playFor(Milliseconds time);
    /// Keeps still until a note waits, and takes it.
    void playNextNote();

    /// Takes the bow, if need be, and tilts it onto a string: 0 is the lowest.
    void tiltTo(std::size_t string);
    /// One stroke, in no time, towards the middle of the bow.
    void stroke();
    /// Keeps drawing the bow the same way.
    void draw(Milliseconds time);
    void letGo();

private:
    /// Looks once, acts, and lets a moment pass.
    void playWhatWaits();
    void take(const std::vector<std::size_t>& strings);
    void takeBow();
    void moveFinger();
    Point fingerAt(double angle) const;
    Point mirrorForHand(Point point) const;

    Player& m_player;
    double m_sectorAngle;
    bool m_isHolding = false;
    std::size_t m_string = 0;
    /// From the bow holder, in design units.
    double m_radius = 0;
    double m_direction = 1;
    Milliseconds m_lastNoteAt{0};
};

/// The notes of a log that were struck and not ended, as channel and key.
std::vector<std::pair<int, int>> notesLeftSounding(const std::vector<LogEvent>& log);

} // namespace virelle::test
