#pragma once

#include "engine/display/Group.h"
#include "engine/time/Timers.h"

namespace virelle {

class Sprite;

/// One falling note of the prototype. Its origin is the middle of its bottom edge. A note of
/// 800 ms or more is long: two caps and a body between them, which drains while the note is held.
class NewNote : public Group {
public:
    struct Options {
        int id = 0;
        Milliseconds duration{0};
        /// Screen units a millisecond.
        double speed = 0;
        /// 0 to 3, which gives the colour.
        int string = 0;
        int fretActive = 11;
    };

    explicit NewNote(const Options& options);

    int id() const { return m_options.id; }
    bool isLong() const { return m_top != nullptr; }
    Sprite& bottom() const { return m_bottom; }
    /// The glow that shows while the note is held.
    Sprite& effect() const { return m_effect; }
    double bodyHeight() const;

    /// Fades the note out, then calls `done`.
    void onScore(Action done);
    /// While held: the glow turns and a long note drains.
    void start();
    void stop();

private:
    void enterFrame(Milliseconds elapsed);

    Options m_options;
    Sprite& m_bottom;
    Sprite* m_body = nullptr;
    Sprite* m_top = nullptr;
    Sprite& m_effect;
    Connection m_frames;
    Milliseconds m_lastFrame{0};
};

} // namespace virelle
