#pragma once

#include "plugins/analytics/Analytics.h"

#include <deque>

namespace virelle {

struct Platform;

/// Posts the recorded events over the measurement protocol, in order, when the deployment names
/// an address. What cannot be sent waits, also across runs, until the next event.
class AnalyticsUploader : Owner {
public:
    /// Beyond this, the oldest waiting events are dropped.
    static constexpr std::size_t queueLimit = 200;

    AnalyticsUploader(Platform& platform, Analytics& analytics);
    ~AnalyticsUploader() override;

private:
    void enqueue(const AnalyticsEvent& event);
    void sendNext();
    void saveQueue();

    Platform& m_platform;
    /// Encoded hits; while `m_isSending`, the first is on its way.
    std::deque<std::string> m_queue;
    bool m_isSending = false;
};

} // namespace virelle
