/*
 * Plays sequences of frames by adding up the time of each frame event and showing the picture on
 * which the total falls. Playing means holding a live connection to the runtime's frame event, so
 * pausing only cuts it and keeps the time played.
 */
#include "engine/display/AnimatedImage.h"

#include "engine/Runtime.h"

#include <algorithm>

namespace virelle {

// The base is built first and reads the parameter before the move empties it.
AnimatedImage::AnimatedImage(std::vector<Sequence> sequences)
    : Image(sequences.at(0).frames.at(0)), m_sequences(std::move(sequences)) {}

void AnimatedImage::setSequence(const std::string& name) {
    const auto found = std::ranges::find(m_sequences, name, &Sequence::name);
    if (found == m_sequences.end())
        throw std::invalid_argument("no sequence named " + name);
    pause();
    m_current = static_cast<std::size_t>(found - m_sequences.begin());
    setFrame(0);
}

void AnimatedImage::setFrame(std::size_t index) {
    setPicture(sequence().frames.at(index));
    // Moves the clock to the start of that frame: index 2 of 8 in 800 ms gives 200 ms.
    m_played = sequence().time * index / sequence().frames.size();
}

void AnimatedImage::play() {
    if (isPlaying() || sequence().time <= 0ms)
        return;
    m_ticking = runtime().enterFrame.connect(
        *this, [this](const FrameEvent& frame) { advance(frame.delta); });
}

void AnimatedImage::pause() {
    m_ticking.disconnect();
}

void AnimatedImage::advance(Milliseconds delta) {
    m_played += delta;
    const auto& frames = sequence().frames;
    const double passes = m_played / sequence().time;
    if (sequence().loopCount > 0 && passes >= sequence().loopCount) {
        setPicture(frames.back());
        // Clock and connection are settled before the signal, so a listener may call play() again.
        m_played = 0ms;
        pause();
        finished.emit();
        return;
    }
    // With 4 frames in 400 ms, 550 ms is 1.375 passes; times 4 is 5.5, cut to 5, and 5 % 4 shows
    // frame 1.
    const Picture& due = frames[static_cast<std::size_t>(passes * frames.size()) % frames.size()];
    if (due != picture())
        setPicture(due);
}

} // namespace virelle
