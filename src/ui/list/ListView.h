#pragma once

#include "ui/list/ScrollList.h"

namespace virelle {

class SoundManager;

/// A vertical list of rows in an area that can be masked, scrolled by dragging. Past either end
/// the rows follow the finger at half the distance; a release glides on and slows down, and a list
/// left beyond an end snaps back in 200 ms. A press is left to its row until the finger has gone
/// farther than the drag tolerance; then the row lets go and the drag belongs to the list.
///
///     auto& list = view.add<ListView>({.viewableHeight = 400 * dp, .gap = 4 * dp});
///     for (const auto& song : songs)
///         list.addItem(Visual::of<SongRow>({.song = song}));
class ListView : public ScrollList {
public:
    using Options = ScrollList::Options;

    struct Sounds {
        std::string pressSound;
        std::string releaseSound;
    };

    explicit ListView(const Options& options);

    /// At every release of a touch that the list held.
    Signal<> released;

    /// The glide's decay for each 16 ms.
    double friction = 0.95;

    void setSound(SoundManager& soundManager, Sounds sounds);
    /// Stops the speed measurement, the glide and the snaps. For a host that removes the list.
    void cleanUp();
    /// Of the finger, and then of the glide, in content units a ms.
    double vy() const { return m_vy; }

private:
    bool onPlaneTouch(const TouchEvent& event);
    bool handlePress(const TouchEvent& event);
    bool handleDrag(const TouchEvent& event);
    bool handleRelease(const TouchEvent& event);
    bool holdsTouch(const TouchEvent& event) const;
    void trackVelocity();
    void startExtraMove();
    void removeExtraMove();
    void extraMove();
    void play(const std::string& sound) const;

    SoundManager* m_soundManager = nullptr;
    Sounds m_sounds;
    double m_vy = 0;
    bool m_isDragging = false;
    Milliseconds m_prevTime{0};
    double m_prevY = 0;
    Milliseconds m_glideTime{0};
    Connection m_measuring;
    Connection m_glide;
};

} // namespace virelle
