/*
 * Queues each notice as a task with its own copy of the text; the view calls the queue's callback
 * after fading out.
 */
#include "ui/dialog/Toast.h"

#include "engine/Runtime.h"
#include "ui/dialog/ToastView.h"

namespace virelle {

void Toast::show(const std::string& message) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now()).count();
    m_queue.addTask(
        [message](Action taskCallback) {
            stage().add<ToastView>({.message = message}).show(std::move(taskCallback));
        },
        {}, "showToast_" + std::to_string(seconds));
}

} // namespace virelle
