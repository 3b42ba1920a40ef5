#pragma once

#include "engine/io/Files.h"

namespace virelle::test {

/// A fresh folder that goes, with all that is in it, when the test ends.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const Path& path() const { return m_path; }
    Path operator/(const Path& relative) const { return m_path / relative; }

private:
    Path m_path;
};

/// Writes a file, making its folders, and returns its path.
Path putFile(const Path& path, std::string_view content = "content");

} // namespace virelle::test
