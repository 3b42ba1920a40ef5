#pragma once

#include "engine/display/Image.h"

namespace virelle {

/// An image that plays sequences of frames. It starts paused on the first frame of the first.
class AnimatedImage : public Image {
public:
    /// There must be a sequence, and a frame in each.
    explicit AnimatedImage(std::vector<Sequence> sequences);

    /// The last pass of a sequence that does not repeat for ever is over.
    Signal<> finished;

    /// Pauses on the first frame of that sequence. Throws when there is none of the name.
    void setSequence(const std::string& name);
    void setFrame(std::size_t index);
    void play();
    void pause();
    bool isPlaying() const { return m_ticking.isConnected(); }

private:
    const Sequence& sequence() const { return m_sequences.at(m_current); }
    void advance(Milliseconds delta);

    std::vector<Sequence> m_sequences;
    std::size_t m_current = 0;
    Milliseconds m_played{0};
    Connection m_ticking;
};

} // namespace virelle
