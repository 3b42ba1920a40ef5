#pragma once

#include "engine/base/Callback.h"
#include "online/backend/BackendContext.h"

#include <deque>
#include <optional>
#include <string>

namespace virelle {

/// Keeps the local total of experience and the backend's in step: the larger one wins.
///
/// The backend only knows how to add, so the exchanges run one after another. Side by side, each
/// would take the other's points for missing and send them again.
class Experience : Owner {
public:
    explicit Experience(const BackendContext& context) : m_context(context) {}

    /// The callback hears, after each reply, whether that was an error.
    void updateExp(int amount, Callback<bool> onReply = {});

private:
    struct Exchange {
        std::string uid;
        int amount = 0;
        Callback<bool> onReply;
        /// The backend's total in this exchange's previous reply.
        std::optional<int> lastTotal;
    };

    void send();
    /// Answers whether the first exchange has more to send.
    bool reconcile(std::optional<int> serverTotal);
    int pointsWaiting() const;

    BackendContext m_context;
    /// The first is under way.
    std::deque<Exchange> m_exchanges;
};

} // namespace virelle
