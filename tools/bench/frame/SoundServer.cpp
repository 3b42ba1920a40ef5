#include "bench/frame/SoundServer.h"

#include "support/Shell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace virelle::bench {

namespace {

/// The server's own words for a stream that had nothing to play when the sink asked for it, be it
/// found as the sink reads ("Implicit underrun of") or as it rewinds ("Actual underrun of").
constexpr char underrunMark[] = " underrun of '";

} // namespace

SoundServer::SoundServer(const Path& folder) : m_folder(folder) {
    const std::string socket = (folder / "native").string();
    // Its state and runtime folders go under the home folder, away from the user's own server.
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    std::vector<std::string> words{"pulseaudio",
                                   "--no-cpu-limit",
                                   "-n",
                                   "--daemonize=no",
                                   "--use-pid-file=no",
                                   "--exit-idle-time=-1",
                                   "--log-level=debug",
                                   "--log-target=file:" + (folder / "log").string(),
                                   "--load=module-null-sink sink_name=bench",
                                   "--load=module-native-protocol-unix auth-anonymous=1 socket=" +
                                       socket};
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    if (posix_spawnp(&m_process, "pulseaudio", nullptr, nullptr, arguments.data(), environ) != 0)
        throw std::runtime_error("the sound server is not installed");

    setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (test::runCommand("pactl info").status == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    stop();
    throw std::runtime_error("the sound server does not answer");
}

SoundServer::~SoundServer() {
    stop();
}

void SoundServer::stop() {
    kill(m_process, SIGTERM);
    waitpid(m_process, nullptr, 0);
    unsetenv("PULSE_SERVER");
}

std::string SoundServer::control(const std::string& arguments) const {
    return test::runCommand("pactl " + arguments).output;
}

int SoundServer::underruns() const {
    std::istringstream lines(readFile(m_folder / "log").value_or(""));
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += line.find(underrunMark) != std::string::npos;
    return count;
}

} // namespace virelle::bench
