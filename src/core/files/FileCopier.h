#pragma once

#include "core/files/Prompt.h"
#include "engine/base/Signal.h"
#include "engine/io/Files.h"

#include <list>

namespace virelle {

class LocalStore;
enum class SystemEvent;
struct Platform;

/// Hears how a copy gets on.
struct CopyListener {
    Action startCopy;
    /// From 0 to 1.
    std::function<void(double percent)> updateProgressView;
    std::function<void(bool result)> copyCompleted;
};

/// Copies found files into the documents folder "Music", one at a time and a megabyte at a time,
/// so that the screen stays alive. A copy gets its name only once it is whole.
class FileCopier : private Owner {
public:
    enum class CopyId : int {};

    struct CopyFlag {
        bool sourceExists = false;
        bool targetExists = false;
    };

    FileCopier(const Platform& platform, LocalStore& store);
    ~FileCopier() override;

    /// Asks whether to overwrite a file.
    Signal<const Prompt&> prompt;

    CopyFlag checkCopyFlag(const Path& source, const std::string& targetName) const;
    /// Queues a copy, after asking when the target exists. Without a source nothing happens.
    CopyId newCopyThread(const Path& source, const std::string& targetName, const Owner& owner,
                         CopyListener listener);
    /// The next copy runs meanwhile.
    void pauseCopyThread(CopyId id);
    void resumeCopyThread(CopyId id);
    void cancelCopyThread(CopyId id);
    void createSubFolder();

    /// Notes the unfinished copies when the app leaves the screen, in case it never comes back.
    void onSystemEvent(SystemEvent event);
    /// Deletes what the copies of an earlier run left unfinished.
    void removeInterruptedCopies();

private:
    struct Job;

    Path folder() const;
    Job* activeJob();
    void setPaused(CopyId id, bool isPaused);
    void advance();
    void copyChunk(Job& job);
    void finish(Job& job, bool isWhole);

    const Platform& m_platform;
    LocalStore& m_store;
    std::list<Job> m_jobs;
    Scope m_nextChunk;
    int m_copyCount = 0;
};

} // namespace virelle
