/*
 * Keeps the tasks in a deque and works on its front: startHead starts that task, and the callback
 * handed to it leads to complete, which removes the entry, runs the entry's own callback and
 * starts the next task.
 */
#include "core/store/Queue.h"

#include "engine/system/Log.h"

#include <algorithm>

namespace virelle {

Queue::TaskId Queue::addTask(Task task, Action callback, std::string name) {
    if (!task)
        return {};
    // Ids count from 1, so the 0 returned for an empty task belongs to no entry.
    const TaskId id{++m_addedCount};
    print("Adding task " + name + ", " + std::to_string(size()) + " waiting");
    m_queuedTasks.push_back({id, std::move(task), std::move(callback), std::move(name)});
    startHead();
    return id;
}

void Queue::removeTask(TaskId id) {
    std::erase_if(m_queuedTasks, [id](const Entry& entry) { return entry.id == id; });
}

void Queue::startHead() {
    if (m_queuedTasks.empty() || !m_queuedTasks.front().task)
        return;
    Entry& head = m_queuedTasks.front();
    print("Starting task " + head.name);
    // Emptying the entry's task marks it as started. The local one outlives the entry, which
    // complete may erase while the task is still running.
    const Task task = std::exchange(head.task, nullptr);
    task(Callback<>(*this, [this, id = head.id] { complete(id); }));
}

void Queue::complete(TaskId id) {
    const auto entry = std::ranges::find(m_queuedTasks, id, &Entry::id);
    Action callback;
    if (entry != m_queuedTasks.end()) {
        callback = std::move(entry->callback);
        m_queuedTasks.erase(entry);
    }
    // The callback may destroy this queue, so members are touched afterwards only if it is still
    // alive.
    const Lifeline self = lifeline();
    runIfSet(callback);
    if (self.isAlive())
        startHead();
}

void Queue::print(const std::string& text) const {
    if (m_debug)
        m_debug->debug(text);
}

} // namespace virelle
