/*
 * Keeps the sources in a fixed table of atomic pointers, which the engine's thread fills and
 * empties while the audio thread walks it.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace virelle {

void AudioOutput::attach(AudioSource& source) {
    const auto place = std::find(m_sources.begin(), m_sources.end(), nullptr);
    if (place == m_sources.end())
        throw std::length_error("too many audio sources");
    *place = &source;
    // Does not shrink on detaching: emptied places are skipped by the mix and reused by the next
    // attach.
    m_usedPlaces = std::max<std::size_t>(m_usedPlaces, place - m_sources.begin() + 1);
}

void AudioOutput::detach(AudioSource& source) {
    const auto place = std::find(m_sources.begin(), m_sources.end(), &source);
    if (place == m_sources.end())
        return;
    *place = nullptr;

    // A mix that is under way may have picked the source up already.
    const unsigned phase = m_mixPhase;
    // An odd phase means a mix is running, so wait until the count moves. Later mixes find the
    // place empty.
    while (phase % 2 == 1 && m_mixPhase == phase)
        std::this_thread::yield();
}

void AudioOutput::mix(const AudioBlock& block) noexcept {
    std::memset(block.left, 0, block.frames * sizeof(float));
    std::memset(block.right, 0, block.frames * sizeof(float));
    ++m_mixPhase;
    for (std::size_t place = 0; place < m_usedPlaces; ++place) {
        if (AudioSource* source = m_sources[place])
            source->mixInto(block);
    }
    ++m_mixPhase;
}

} // namespace virelle
