#pragma once

#include "engine/io/Files.h"

namespace virelle {

/// A file written in pieces that appears under its name, whole and synced, only on `commit()`.
/// Dropped before that, it leaves the old file alone. The first error sticks.
///
/// The pieces go into a draft that is created new, under a name nobody can foresee, so nothing
/// that lies in the folder beforehand (a link, a pipe, another writer's draft) is ever written
/// through. A link at the target's name is replaced by the file; a folder there is refused.
///
/// A file that is replaced keeps its permissions. A new one, or one in place of a link, can be
/// read and written by its owner alone.
class AtomicFile {
public:
    /// What every draft's name begins with.
    static constexpr std::string_view draftPrefix = ".draft-";

    explicit AtomicFile(Path target);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    void write(std::string_view bytes);
    [[nodiscard]] std::error_code commit();
    std::error_code error() const { return m_error; }
    /// The name of the draft within its folder.
    std::string draftName() const { return m_draft.filename(); }
    /// The bytes written so far.
    std::uintmax_t size() const { return m_size; }

    /// Whether a file can be made in the folder, found by making a draft and dropping it.
    static std::error_code probe(const Path& folder);
    /// Removes the drafts that killed writers left in a folder and its sub-folders. Only plain
    /// files go, and none is opened; links are not followed.
    static void removeLeftoverDrafts(const Path& folder);

private:
    void check(bool succeeded);

    Path m_target;
    Path m_draft;
    int m_descriptor = -1;
    std::uintmax_t m_size = 0;
    std::error_code m_error;
};

} // namespace virelle
