#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace virelle {

namespace {

/// Opens and locks a draft, unless another writer holds it or has just renamed it.
int claim(const Path& draft) {
    const int descriptor = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return -1;
    struct stat opened {};
    struct stat named {};
    const bool isHeld = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!isHeld && ::fstat(descriptor, &opened) == 0 && ::stat(draft.c_str(), &named) == 0 &&
        opened.st_ino == named.st_ino)
        return descriptor;
    ::close(descriptor);
    errno = EWOULDBLOCK;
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

} // namespace

AtomicFile::AtomicFile(Path target) : m_target(std::move(target)) {
    // Drafts have foreseeable names, so that what a killed writer leaves is taken over by the next
    // one instead of piling up.
    int attempt = 0;
    do {
        m_draft = m_target.parent_path() / (".draft-" + std::to_string(attempt++));
        m_descriptor = claim(m_draft);
    } while (m_descriptor < 0 && errno == EWOULDBLOCK);
    check(m_descriptor >= 0 && ::ftruncate(m_descriptor, 0) == 0);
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
        if (written >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else
            check(errno == EINTR);
    }
}

std::error_code AtomicFile::commit() {
    if (!m_error)
        check(::fsync(m_descriptor) == 0 && ::rename(m_draft.c_str(), m_target.c_str()) == 0);
    if (m_error)
        return m_error;
    ::close(m_descriptor);
    m_descriptor = -1;
    syncFolder(m_target.parent_path());
    return {};
}

void AtomicFile::check(bool succeeded) {
    if (!succeeded)
        m_error = std::error_code(errno, std::generic_category());
}

} // namespace virelle
