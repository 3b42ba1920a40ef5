#pragma once

#include "core/store/Queue.h"
#include "core/store/StoredData.h"
#include "engine/base/Signal.h"
#include "engine/io/Files.h"

#include <map>

namespace virelle {

struct Platform;

/// A protected file wraps its value in an envelope with a check that ties it to this device.
enum class Protection { Plain, Protected };

/// The JSON files of the documents folder. A write replaces its file whole or not at all, and no
/// content, however damaged, makes a read fail.
///
///     store.saveData(json, "User.data", Protection::Protected);
///     const StoredData user = store.loadData("User.data", Protection::Protected);
///     const int exp = user.trusted()["exp"].integer().value_or(0);
///
/// File names are relative to the documents folder; one that would leave it names no file.
///
/// A write that fails, on a full disk for instance, is made again every few seconds while the app
/// runs, until it works or a later write of that file does.
class LocalStore {
public:
    explicit LocalStore(const Platform& platform);

    /// The first write of the run that failed; the player is to hear that progress was not kept.
    Signal<> firstWriteFailed;

    /// The file is written, and the callback told whether that worked, before this returns.
    /// A sub-folder must exist already.
    void saveData(const Json& data, const Path& fileName, Protection protection = Protection::Plain,
                  const std::function<void(bool isWritten)>& callback = {});
    /// A plain file is accepted where a protected one is expected.
    StoredData loadData(const Path& fileName, Protection protection = Protection::Plain,
                        const std::optional<Path>& baseDir = {}) const;

    /// Writes any text as a file's whole content. A failure is logged and keeps the old file, and
    /// the text is written again later.
    bool writeContent(std::string_view text, const Path& fileName);
    /// Whether a write waits to be made again.
    bool hasUnsavedWrites() const { return !m_unsaved.empty(); }
    /// Whether a write of this run has failed, even one that was made later.
    bool hasFailedWrites() const { return m_hasFailed; }
    /// Makes the writes that wait. A timer does so while the Runtime runs.
    void retryUnsavedWrites();
    bool removeData(const Path& fileName);
    /// The file's full path, when it exists.
    std::optional<Path> fileExists(const Path& name, const std::optional<Path>& baseDir = {}) const;
    void ensureFolderExists(const Path& name);

private:
    /// Empty for a name that leads out of the folder.
    Path pathOf(const Path& name, const std::optional<Path>& baseDir = {}) const;
    std::string checkOf(const std::string& dataText) const;
    std::string seal(const std::string& dataText) const;
    StoredData unseal(JsonView envelope) const;
    void keepForRetry(const Path& fileName, std::string_view text);

    const Platform& m_platform;
    Queue m_queue;
    /// By file name, the newest content that could not be written.
    std::map<Path, std::string> m_unsaved;
    bool m_hasFailed = false;
    /// Owns the timer of the next retry.
    Scope m_retry;
};

} // namespace virelle
