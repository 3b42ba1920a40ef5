#include "plugins/credentials/FileCredentialStore.h"

#include "engine/io/Json.h"
#include "engine/system/Log.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace virelle {

namespace {

/// Far more than a few tokens take; a larger file is not the app's.
constexpr off_t largestFile = 64 * 1024;

/// Closes the descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }

    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

/// Why a file that opened is not to be trusted with secrets, if it is not.
const char* distrustOf(const struct stat& status) {
    if (!S_ISREG(status.st_mode))
        return "is not a plain file";
    if (status.st_uid != ::geteuid())
        return "belongs to another user";
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return "may be read by other users";
    if (status.st_size > largestFile)
        return "is too large";
    return nullptr;
}

std::optional<std::string> readAll(int descriptor) {
    std::string content;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0)
            return content;
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 || content.size() + static_cast<std::size_t>(count) > largestFile)
            return std::nullopt;
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

} // namespace

FileCredentialStore::FileCredentialStore(Path file, const Log& log)
    : m_file(std::move(file)), m_log(log) {}

std::optional<std::string> FileCredentialStore::load(const std::string& name) {
    Secrets secrets = read();
    const auto found = secrets.find(name);
    if (found == secrets.end())
        return std::nullopt;
    return std::move(found->second);
}

bool FileCredentialStore::save(const std::string& name, const std::string& secret) {
    Secrets secrets = read();
    secrets[name] = secret;
    return write(secrets);
}

void FileCredentialStore::erase(const std::string& name) {
    Secrets secrets = read();
    if (secrets.erase(name) > 0)
        write(secrets);
}

FileCredentialStore::Secrets FileCredentialStore::read() const {
    // Not following a link, nor waiting on a pipe that somebody has put in the file's place.
    const Descriptor file(::open(m_file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno != ENOENT)
            m_log.warning("Credentials: the file is a link or cannot be read, and is ignored");
        return {};
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return {};
    if (const char* distrust = distrustOf(status)) {
        m_log.warning(std::string("Credentials: the file ") + distrust + ", and is ignored");
        return {};
    }
    Secrets secrets;
    const std::optional<Json> stored = parseJson(readAll(file.get()).value_or(""));
    for (const auto& [name, value] : JsonView(stored).members()) {
        if (value.isText())
            secrets[name] = value.text().value();
    }
    return secrets;
}

bool FileCredentialStore::write(const Secrets& secrets) const {
    // The draft is made new with mode 0600, also in place of a file that others could read, and
    // takes the name by a rename, which replaces a link rather than writing through it.
    const std::string text = toJsonText(Json(secrets));
    if (const std::error_code error = writeFileAtomically(m_file, text, FileAccess::ownerOnly)) {
        m_log.warning("Credentials: the file could not be written: " + error.message());
        return false;
    }
    return true;
}

} // namespace virelle
