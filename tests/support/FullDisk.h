#pragma once

#include <sys/resource.h>

#include <cstddef>

namespace virelle::test {

/// While it lives, this process can write no file longer than `room` bytes, as on a full disk:
/// a write past it fails, and the file keeps what it had.
class FullDisk {
public:
    explicit FullDisk(std::size_t room = 0);
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk();

private:
    rlimit m_roomy{};
    void (*m_previousHandler)(int);
};

} // namespace virelle::test
