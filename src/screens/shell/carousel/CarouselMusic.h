#pragma once

#include "engine/base/Owner.h"
#include "plugins/synth/Synthesizer.h"

#include <optional>
#include <string>

namespace virelle {

struct Services;

/// Plays the carols behind the carousel in a random order, with a pause after each, and never one
/// twice in a row.
class CarouselMusic {
public:
    explicit CarouselMusic(Services& services) : m_services(services) {}

    void playNextList(const std::string& previousSong = {});
    void stop();

private:
    Services& m_services;
    std::optional<PlayerReference> m_currentPlaying;
    Scope m_nextSong;
};

} // namespace virelle
