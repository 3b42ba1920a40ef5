#pragma once

#include "core/store/Queue.h"

namespace virelle {

class Log;

/// Shows short notices, one after another, never on top of each other: a notice asked for while
/// another shows waits its turn.
///
///     toast.show("Saved");
class Toast {
public:
    explicit Toast(const Log* debug = nullptr) : m_queue(debug) {}

    /// Returns at once. The notice stays for 3500 ms in all, above every scene.
    void show(const std::string& message);

private:
    Queue m_queue;
};

} // namespace virelle
