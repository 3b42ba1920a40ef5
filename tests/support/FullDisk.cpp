/*
 * Lowers the soft file size limit and ignores SIGXFSZ, so that a write past it returns an error
 * instead of killing the process.
 */
#include "support/FullDisk.h"

#include <csignal>

namespace virelle::test {

FullDisk::FullDisk(std::size_t room) : m_previousHandler(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &m_roomy);
    const rlimit full{.rlim_cur = room, .rlim_max = m_roomy.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &full);
}

FullDisk::~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &m_roomy);
    std::signal(SIGXFSZ, m_previousHandler);
}

} // namespace virelle::test
