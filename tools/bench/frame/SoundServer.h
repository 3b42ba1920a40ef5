#pragma once

#include "engine/io/Files.h"

#include <sys/types.h>

#include <string>

namespace virelle::bench {

/// A PulseAudio server of this process's own, in a folder of its own, whose only sink plays to
/// nowhere at the pace of a sound card. While it runs, every stream that this process opens goes
/// to it, as a desktop's streams go to the desktop's server.
class SoundServer {
public:
    /// Throws when the server does not come up.
    explicit SoundServer(const Path& folder);
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;
    ~SoundServer();

    /// What the server's command-line client prints for those arguments.
    std::string control(const std::string& arguments) const;
    /// How often a stream has run dry since the server started, as the server's log tells.
    int underruns() const;

private:
    void stop();

    Path m_folder;
    pid_t m_process = -1;
};

} // namespace virelle::bench
