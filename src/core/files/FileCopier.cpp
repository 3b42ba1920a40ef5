/*
 * Copies files into a folder under the documents, one chunk per timer turn, so that the app can
 * run in between. Jobs wait in a queue, and the first one that is not paused is active. `advance`
 * opens the active job's files on its first turn and then copies a chunk; `finish` commits the
 * draft and removes the job, and the turn already scheduled takes up the next. Draft names are
 * saved on system events other than resume, so that a later resume can remove drafts that no job
 * owns.
 */
#include "core/files/FileCopier.h"

#include "core/store/LocalStore.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/io/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>

namespace virelle {

namespace {

constexpr char copyFolder[] = "Music";
constexpr char interruptedCopiesFile[] = "temp.json";
// A chunk per turn, with 10 ms between turns, limits copying to about 100 MB a second.
constexpr std::streamsize chunkSize = 1'000'000;
constexpr Milliseconds chunkInterval = 10ms;

} // namespace

// One queued copy. Its input stays closed and its output null until its first turn, which is how
// `advance` tells a new job from a running one.
struct FileCopier::Job {
    CopyId id;
    Path source;
    std::string targetName;
    Callback<> startCopy;
    Callback<double> updateProgressView;
    Callback<bool> copyCompleted;
    bool isPaused = false;
    std::ifstream input;
    /// Appears under the target's name when it is whole.
    std::unique_ptr<AtomicFile> output;
    double size = 0;

    std::string partialName() const { return output ? output->draftName() : std::string(); }
};

FileCopier::FileCopier(const Platform& platform, LocalStore& store)
    : m_platform(platform), m_store(store) {}

FileCopier::~FileCopier() = default;

FileCopier::CopyFlag FileCopier::checkCopyFlag(const Path& source,
                                               const std::string& targetName) const {
    return {.sourceExists = isFile(source), .targetExists = isFile(folder() / targetName)};
}

FileCopier::CopyId FileCopier::newCopyThread(const Path& source, const std::string& targetName,
                                             const Owner& owner, CopyListener listener) {
    const CopyFlag flag = checkCopyFlag(source, targetName);
    // The target name is joined to the folder, so it has to be a single path component. The empty
    // id tells the caller that nothing was queued.
    if (!flag.sourceExists || !isSafePathComponent(targetName))
        return {};
    const CopyId id{++m_copyCount};
    const Callback<> enqueue(*this, [=, this, started = Callback(owner, listener.startCopy),
                                     progressed = Callback(owner, listener.updateProgressView),
                                     completed = Callback(owner, listener.copyCompleted)] {
        m_jobs.push_back({id, source, targetName, started, progressed, completed});
        // Starts the work only if no unpaused job is ahead; otherwise that job's timer is running
        // and will reach this one.
        if (activeJob() == &m_jobs.back())
            advance();
    });
    // With an existing target the id is returned at once, but the job joins the queue only when
    // the prompt is accepted.
    if (flag.targetExists)
        prompt.emit({.title = "File existed",
                     .message = "File existed. Do you want to overwrite?",
                     .buttons = {"Ok", "Cancel"},
                     .accept = enqueue});
    else
        enqueue();
    return id;
}

void FileCopier::pauseCopyThread(CopyId id) {
    setPaused(id, true);
}

void FileCopier::resumeCopyThread(CopyId id) {
    setPaused(id, false);
}

void FileCopier::cancelCopyThread(CopyId id) {
    const auto job = std::ranges::find(m_jobs, id, &Job::id);
    if (job == m_jobs.end())
        return;
    // Destroys the job with its stream and draft object, so references to it are invalid from here
    // on. A scheduled turn stays and finds the next active job.
    m_jobs.erase(job);
}

void FileCopier::createSubFolder() {
    createFolder(folder());
}

void FileCopier::onSystemEvent(SystemEvent event) {
    if (event == SystemEvent::ApplicationResume) {
        removeInterruptedCopies();
        return;
    }
    std::vector<std::string> partialNames;
    for (const Job& job : m_jobs) {
        if (job.output)
            partialNames.push_back(job.partialName());
    }
    if (!partialNames.empty())
        m_store.saveData(partialNames, interruptedCopiesFile);
}

void FileCopier::removeInterruptedCopies() {
    const StoredData interrupted = m_store.loadData(interruptedCopiesFile);
    for (const std::string& name : interrupted.value().texts()) {
        // After a mere interruption the job is still queued and needs its draft, so only drafts
        // without a job are removed.
        const bool goesOn = std::ranges::find(m_jobs, name, &Job::partialName) != m_jobs.end();
        // The names come from a stored file, so the checks limit deletion to drafts directly in
        // this folder.
        if (!goesOn && isSafePathComponent(name) && name.starts_with(AtomicFile::draftPrefix))
            removeFile(folder() / name);
    }
    m_store.removeData(interruptedCopiesFile);
}

Path FileCopier::folder() const {
    return m_platform.folders.documents / copyFolder;
}

// Null when the queue is empty or wholly paused. If A is paused, B behind it copies; once A
// resumes, it goes first again and B waits with its files open.
FileCopier::Job* FileCopier::activeJob() {
    const auto job = std::ranges::find(m_jobs, false, &Job::isPaused);
    return job == m_jobs.end() ? nullptr : &*job;
}

void FileCopier::setPaused(CopyId id, bool isPaused) {
    const auto job = std::ranges::find(m_jobs, id, &Job::id);
    if (job == m_jobs.end())
        return;
    job->isPaused = isPaused;
    // Drops the pending turn before scheduling another, so that a single chain of turns runs.
    m_nextChunk.reset();
    timers().after(chunkInterval, m_nextChunk, [this] { advance(); });
}

// A listener may pause or cancel any job, so no job is held across a call to one.
void FileCopier::advance() {
    m_nextChunk.reset();
    if (!activeJob())
        return;
    // Scheduled before the work, so that the queue moves on whichever way this turn ends, and a
    // listener that pauses or resumes a job can replace it.
    timers().after(chunkInterval, m_nextChunk, [this] { advance(); });
    if (Job& job = *activeJob(); !job.input.is_open()) {
        createSubFolder();
        // Opening at the end makes tellg return the size. If the open fails, the stream test below
        // ends the job.
        job.input.open(job.source, std::ios::binary | std::ios::ate);
        job.size = static_cast<double>(job.input.tellg());
        job.input.seekg(0);
        job.output = std::make_unique<AtomicFile>(folder() / job.targetName);
        if (!job.input || job.output->error()) {
            finish(job, false);
            return;
        }
        // Copied out first, because a listener that cancels the job destroys the stored callback
        // during its own call.
        const Callback<> startCopy = job.startCopy;
        startCopy();
    }
    // The listener may have made another job active. If that one is not open yet, it is opened on
    // the next turn.
    if (Job* const job = activeJob(); job && job->input.is_open())
        copyChunk(*job);
}

void FileCopier::copyChunk(Job& job) {
    std::string chunk(chunkSize, '\0');
    const std::streamsize count = job.input.read(chunk.data(), chunkSize).gcount();
    job.output->write({chunk.data(), static_cast<std::size_t>(count)});
    // A source of 2,500,000 bytes takes three chunks, and a fourth read of 0 bytes ends the job.
    // An empty source ends here at once, before the division by its size.
    if (count == 0 || job.output->error()) {
        // Reaching the end sets the eof and fail bits, so only the bad bit counts as a read error.
        finish(job, !job.input.bad() && !job.output->error());
        return;
    }
    const Callback<double> updateProgressView = job.updateProgressView;
    // The cap holds progress at 1 if the source grows while it is copied.
    updateProgressView(std::min(static_cast<double>(job.output->size()) / job.size, 1.0));
}

void FileCopier::finish(Job& job, bool isWhole) {
    // A draft is committed only after a whole copy, and an error from the commit makes the result
    // false.
    const bool result = isWhole && !job.output->commit();
    if (!result)
        m_platform.log.warning("Cannot copy " + job.source.string());
    // Taken before the job is erased, since `job` dangles after the cancel. The listener is called
    // last and finds the queue without this job.
    const Callback<bool> copyCompleted = job.copyCompleted;
    cancelCopyThread(job.id);
    copyCompleted(result);
}

} // namespace virelle
