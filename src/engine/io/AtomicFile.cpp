#include "engine/io/AtomicFile.h"

#include "engine/system/SecureRandom.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>

namespace virelle {

namespace {

namespace fs = std::filesystem;

/// Creates a draft that did not exist, and opens it without following a link.
int createDraft(const Path& folder, Path& draft) {
    constexpr int attempts = 8;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        draft = folder / (std::string(AtomicFile::draftPrefix) + secureRandomHex(32));
        const int descriptor =
            ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

/// Makes a rename in the folder survive a power cut, where the file system can.
void syncFolder(const Path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

/// Why the file could never take its name, found before anything is written.
std::optional<std::errc> refusalOf(const Path& target, const Path& folder) {
    struct stat status {};
    // A folder of the app that has become a link would lead the file out of the app's folders.
    if (::lstat(folder.c_str(), &status) == 0 && S_ISLNK(status.st_mode))
        return std::errc::too_many_symbolic_link_levels;
    if (::lstat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return std::errc::is_a_directory;
    if (target.filename().native().size() > NAME_MAX)
        return std::errc::filename_too_long;
    return std::nullopt;
}

/// A file that is replaced keeps its permissions; a link is no file, and a new file stays as its
/// draft was made.
void keepModeOf(const Path& target, int draft) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        ::fchmod(draft, status.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO));
}

bool isDraftName(const Path& path) {
    return path.filename().native().starts_with(AtomicFile::draftPrefix);
}

} // namespace

AtomicFile::AtomicFile(Path target) : m_target(std::move(target)) {
    const Path folder = m_target.parent_path().empty() ? Path(".") : m_target.parent_path();
    if (const auto refusal = refusalOf(m_target, folder)) {
        m_error = std::make_error_code(*refusal);
        return;
    }
    m_descriptor = createDraft(folder, m_draft);
    check(m_descriptor >= 0);
}

AtomicFile::~AtomicFile() {
    if (m_descriptor < 0)
        return;
    ::unlink(m_draft.c_str());
    ::close(m_descriptor);
}

void AtomicFile::write(std::string_view bytes) {
    while (!m_error && !bytes.empty()) {
        const ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            m_size += static_cast<std::uintmax_t>(written);
        } else {
            check(errno == EINTR);
        }
    }
}

std::error_code AtomicFile::commit() {
    // The rename replaces a link itself rather than its target, and fails on a folder.
    if (!m_error) {
        keepModeOf(m_target, m_descriptor);
        check(::fsync(m_descriptor) == 0 && ::rename(m_draft.c_str(), m_target.c_str()) == 0);
    }
    if (m_error)
        return m_error;
    ::close(m_descriptor);
    m_descriptor = -1;
    syncFolder(m_target.parent_path());
    return {};
}

void AtomicFile::check(bool succeeded) {
    if (!succeeded && !m_error)
        m_error = std::error_code(errno ? errno : EIO, std::generic_category());
}

std::error_code AtomicFile::probe(const Path& folder) {
    Path draft;
    const int descriptor = createDraft(folder, draft);
    if (descriptor < 0)
        return {errno, std::generic_category()};
    ::unlink(draft.c_str());
    ::close(descriptor);
    return {};
}

void AtomicFile::removeLeftoverDrafts(const Path& folder) {
    std::error_code error;
    for (fs::recursive_directory_iterator
             it(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        std::error_code unreadable;
        if (isDraftName(it->path()) &&
            it->symlink_status(unreadable).type() == fs::file_type::regular)
            fs::remove(it->path(), unreadable);
    }
}

} // namespace virelle
