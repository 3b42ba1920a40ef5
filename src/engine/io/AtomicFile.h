#pragma once

#include "engine/io/Files.h"

namespace virelle {

/// A file written in pieces that appears under its name, whole and synced, only on `commit()`.
/// Dropped before that, it leaves the old file alone. The first error sticks.
class AtomicFile {
public:
    explicit AtomicFile(Path target);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    void write(std::string_view bytes);
    [[nodiscard]] std::error_code commit();
    std::error_code error() const { return m_error; }

private:
    void check(bool succeeded);

    Path m_target;
    Path m_draft;
    int m_descriptor = -1;
    std::error_code m_error;
};

} // namespace virelle
