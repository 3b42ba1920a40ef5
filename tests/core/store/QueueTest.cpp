/*
 * Shows, with tasks that the test ends by hand, that the queue starts the next one when the
 * current one completes.
 */
#include "core/store/Queue.h"

#include <gtest/gtest.h>

namespace virelle::test {
namespace {

struct QueueTest : testing::Test {
    Queue::Task task(char name) {
        // Records the start and keeps the completion, so the test decides when the task ends.
        return [this, name](Action taskCallback) {
            started += name;
            endLatest = std::move(taskCallback);
        };
    }
    // Cleared before the call, since completing a task can start the next, which stores its own
    // callback here.
    void finish() { std::exchange(endLatest, nullptr)(); }

    Queue queue;
    std::string started;
    Action endLatest;
};

TEST_F(QueueTest, RunsOneAtATimeAndIgnoresASecondCompletion) {
    queue.addTask(task('a'), [&] { started += '.'; });
    const auto removed = queue.addTask(task('x'));
    queue.addTask(task('b'));
    queue.addTask(task('c'));
    queue.removeTask(removed);
    const Action endFirst = endLatest;
    endFirst();
    // Must not end b, or c would start too early.
    endFirst();
    EXPECT_EQ(started, "a.b");
    finish();
    EXPECT_EQ(started, "a.bc");
}

TEST_F(QueueTest, ATaskAddedFromACallbackStartsOnce) {
    queue.addTask(task('a'), [&] { queue.addTask(task('b')); });
    finish();
    EXPECT_EQ(started, "ab");
}

} // namespace
} // namespace virelle::test
