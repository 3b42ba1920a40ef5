#pragma once

#include "engine/display/Group.h"
#include "screens/instrument/BowStroke.h"
#include "screens/instrument/StringLine.h"

namespace virelle {

/// The bow. It is dragged about a fixed holder: the finger's angle from there picks one of four
/// sectors, and so a string; the finger's distance, as it grows and shrinks, makes the strokes.
///
/// Its own space, the holder frame, has its origin at the holder.
class ViolinArcher : public Group {
public:
    struct Options {
        Point holder;
        /// The width of a sector, in degrees.
        double defaultAngle = 8.2;
    };

    explicit ViolinArcher(const Options& options);

    /// The bow is in another sector: the one before, if there was one, and the new one.
    Signal<std::optional<std::size_t>, std::size_t> setStringActive;
    Signal<const BowStroke&> moveArcher;
    /// Just before the first stroke in a new direction.
    Signal<BowDirection> changeDirection;
    /// The first sign of a reversal, long before it amounts to a stroke.
    Signal<BowDirection> saveTimeChangeDirection;
    /// The bow is let go, or rests; while it rests this comes again and again.
    Signal<> archerStop;

    /// While set the bow takes no finger, but `onTouch` still moves it.
    bool inTutorial = false;

    void onTouch(const TouchEvent& event);
    /// Lays the bow through a point of the holder frame. That may change the sector, but is never
    /// a stroke.
    void setPosArcher(Point point);
    /// Makes a sector the active one, until the bow is next placed.
    void selectSector(std::size_t sector);
    /// These two switch the watch for a resting bow.
    void start();
    void stop();

    /// Whether a finger holds the bow.
    bool isFocused() const { return m_finger.has_value(); }
    /// The string under the bow; none before the bow has first been placed.
    std::optional<std::size_t> stringActive() const;

    /// The rotation of a guide line, 0 to 4. Sector i lies between lines i and i + 1.
    double lineRotation(std::size_t line) const;
    double sectorMiddle(std::size_t sector) const;
    double sectorAngle() const { return m_sectorAngle; }
    /// Spreads or gathers the guide lines; the lowest stays.
    void setSectorAngle(double degrees) { m_sectorAngle = degrees; }
    /// The point of the holder frame at that distance and rotation from the holder.
    static Point pointAt(double radius, double degrees);

private:
    void grab(const TouchEvent& event);
    void drag(Point position);
    void letGo();
    void measureFrom(double distance);
    void checkForRest();
    std::size_t sectorAt(double degrees) const;

    DisplayObject& m_archer;
    double m_sectorAngle;
    std::optional<TouchId> m_finger;
    std::optional<std::size_t> m_sector;

    // These carry over from one touch to the next.
    std::optional<BowDirection> m_direction;
    bool m_hasReportedTurn = false;
    double m_startDistance = 0;
    Milliseconds m_startTime{0};
    std::optional<double> m_sampledX;
    Milliseconds m_sampleTime{0};

    Connection m_restWatch;
};

} // namespace virelle
