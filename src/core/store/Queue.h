#pragma once

#include "engine/base/Callback.h"

#include <cstdint>
#include <deque>
#include <string>

namespace virelle {

class Log;

/// Runs tasks one at a time, in the order of their arrival. A task is given `taskCallback` and
/// calls it when its work is done, at once or later.
///
///     queue.addTask([this](Action taskCallback) { fadeOut(std::move(taskCallback)); });
class Queue : private Owner {
public:
    using Task = std::function<void(Action taskCallback)>;
    enum class TaskId : std::uint64_t {};

    /// With a log, each step is printed in debug mode.
    explicit Queue(const Log* debug = nullptr) : m_debug(debug) {}

    /// On an idle queue the task starts before this returns. `callback` runs after the task's end
    /// and before the next one's start.
    TaskId addTask(Task task, Action callback = {}, std::string name = {});
    /// Starts nothing.
    void removeTask(TaskId id);
    std::size_t size() const { return m_queuedTasks.size(); }

private:
    struct Entry {
        TaskId id;
        /// Empty once it has been started.
        Task task;
        Action callback;
        std::string name;
    };

    void startHead();
    void complete(TaskId id);
    void print(const std::string& text) const;

    const Log* m_debug;
    std::deque<Entry> m_queuedTasks;
    std::uint64_t m_addedCount = 0;
};

} // namespace virelle
