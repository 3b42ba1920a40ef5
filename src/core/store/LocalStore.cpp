/*
 * Turns JSON values into files and back, with protected ones inside an envelope that carries a
 * check of the data text. saveData runs writeContent through the queue; a text that could not be
 * written waits in m_unsaved until a timer or a caller of retryUnsavedWrites writes it again.
 * loadData answers unparsable content with an empty object, marked as tampered when a protected
 * file was asked for. File names become paths in pathOf, which gives an empty path for a name it
 * refuses.
 */
#include "core/store/LocalStore.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/io/Encoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace virelle {

namespace {

// It only discourages editing by hand. Changing it makes every player's files read as tampered.
constexpr char integrityConstant[] = "ConSordino7";
constexpr char warning[] =
    "Do not try to modify this data, otherwise it will be discarded by the game!";
// Long enough for {} or [] with a line break. A text this short is taken as no data, without being
// parsed.
constexpr std::size_t longestEmptyFile = 3;
/// Soon enough that the player's progress is kept within seconds of the disk having room again.
constexpr Milliseconds retryInterval = 2s;
/// Far beyond what a player's progress takes; a longer file is damage, and is not read at all.
constexpr std::uintmax_t largestFile = 16 * 1024 * 1024;

} // namespace

LocalStore::LocalStore(const Platform& platform) : m_platform(platform) {}

void LocalStore::saveData(const Json& data, const Path& fileName, Protection protection,
                          const std::function<void(bool)>& callback) {
    const std::string text = toJsonText(data);
    const std::string content = protection == Protection::Protected ? seal(text) : text;
    // Every task of this queue ends inside its own start, so it may refer to these locals.
    bool isWritten = false;
    m_queue.addTask(
        [&](const Action& taskCallback) {
            isWritten = writeContent(content, fileName);
            taskCallback();
        },
        [&] {
            if (callback)
                callback(isWritten);
        },
        "utils_save_" + std::to_string(m_platform.calendar.nowInSeconds()));
}

StoredData LocalStore::loadData(const Path& fileName, Protection protection,
                                const std::optional<Path>& baseDir) const {
    const bool isProtected = protection == Protection::Protected;
    const Path path = pathOf(fileName, baseDir);
    std::error_code unknownSize;
    // On an error file_size returns the largest possible number, so !unknownSize keeps a failed
    // query from passing for an oversized file.
    if (isFile(path) && std::filesystem::file_size(path, unknownSize) > largestFile && !unknownSize)
        return StoredData(Json::object(), isProtected);
    const std::string text = readFile(path).value_or("");
    if (text.size() <= longestEmptyFile)
        return {};
    auto content = parseJson(text);
    if (!content)
        return StoredData(Json::object(), isProtected);
    if (isProtected && JsonView(content)["data"].isPresent())
        return unseal(content);
    return StoredData(std::move(*content));
}

bool LocalStore::writeContent(std::string_view text, const Path& fileName) {
    const Path path = pathOf(fileName);
    // A refused name is not kept for a retry, as it would be refused again each time.
    if (path.empty()) {
        m_platform.log.warning("Cannot save " + fileName.string() + ": not a file of the app");
        return false;
    }
    const std::error_code error = writeFileAtomically(path, text);
    if (!error) {
        // Drops an older text still waiting for this file; otherwise a retry would put it back
        // over the newer one.
        m_unsaved.erase(fileName);
        return true;
    }
    // Has to come before keepForRetry, which adds the name. A file that keeps failing is thus
    // logged once until a write of it works.
    if (!m_unsaved.contains(fileName))
        m_platform.log.warning("Cannot save " + fileName.string() + ": " + error.message());
    keepForRetry(fileName, text);
    return false;
}

void LocalStore::keepForRetry(const Path& fileName, std::string_view text) {
    m_unsaved[fileName] = text;
    if (hasRuntime()) {
        // One timer serves all files, and each failure starts its two seconds anew. Without a
        // Runtime nothing is scheduled, and the text waits for a call to retryUnsavedWrites.
        m_retry.reset();
        timers().after(retryInterval, m_retry, [this] { retryUnsavedWrites(); });
    }
    // The flag is set before the signal goes out, so later failures do not emit it again.
    if (!std::exchange(m_hasFailed, true))
        firstWriteFailed.emit();
}

void LocalStore::retryUnsavedWrites() {
    // Loops over a copy, because writeContent erases and replaces entries of m_unsaved on the way.
    const auto unsaved = m_unsaved;
    for (const auto& [fileName, text] : unsaved)
        writeContent(text, fileName);
}

bool LocalStore::removeData(const Path& fileName) {
    return removeFile(pathOf(fileName));
}

std::optional<Path> LocalStore::fileExists(const Path& name,
                                           const std::optional<Path>& baseDir) const {
    const Path path = pathOf(name, baseDir);
    return isFile(path) ? std::optional(path) : std::nullopt;
}

void LocalStore::ensureFolderExists(const Path& name) {
    createFolder(pathOf(name));
}

Path LocalStore::pathOf(const Path& name, const std::optional<Path>& baseDir) const {
    const bool staysInside = std::all_of(name.begin(), name.end(), [](const Path& step) {
        return isSafePathComponent(step.native());
    });
    return staysInside ? baseDir.value_or(m_platform.folders.documents) / name : Path();
}

std::string LocalStore::checkOf(const std::string& dataText) const {
    // Changing the order of these pieces would make the check of existing files fail, just as
    // another device id does.
    return md5Hex(integrityConstant + dataText + m_platform.system.deviceId);
}

std::string LocalStore::seal(const std::string& dataText) const {
    // The data goes in as a string rather than as nested JSON, so that unseal computes the check
    // over exactly the same characters.
    return toJsonText({{"warning", warning}, {"data", dataText}, {"check", checkOf(dataText)}});
}

StoredData LocalStore::unseal(JsonView envelope) const {
    const std::string dataText = envelope["data"].text().value_or("");
    auto data = parseJson(dataText);
    if (!data)
        return StoredData(Json::object(), true);
    // An envelope without a check differs as well, and so counts as tampered.
    return StoredData(std::move(*data), envelope["check"].text() != checkOf(dataText));
}

} // namespace virelle
