/*
 * Runs HTTP requests as Transfer objects on one QNetworkAccessManager, which is created with the
 * first request. Requests, downloads and uploads each become a job, stored under an increasing id.
 * Answers reach their callbacks by one of two routes: a timer fired by the Qt event loop, or
 * pump(), which ages the transfers, waits for new ones and then delivers. Both end in deliver(),
 * which goes through the runtime when there is one and afterwards drops the transfers that are no
 * longer wanted.
 */
#include "engine/net/Network.h"

#include "engine/Runtime.h"
#include "engine/host/QtApplication.h"
#include "engine/net/private/Transfer.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <map>

namespace virelle {

/// The transfers under way, in the order of asking.
class Network::Transfers {
public:
    Transfers() {
        // With no interval set, the timer fires on the next pass of the event loop, and several
        // starts before that make one delivery. During a pump it does nothing, because pump()
        // delivers itself once the wait is over.
        m_delivery.setSingleShot(true);
        m_delivery.callOnTimeout([this] {
            if (!m_isPumping)
                deliver();
        });
    }

    RequestId start(Transfer::Job job) {
        // The first id is 1, so a default RequestId matches no transfer. Ids only grow, which
        // makes the map's order the order of asking.
        m_newest = RequestId{static_cast<std::uint64_t>(m_newest) + 1};
        m_all[m_newest] =
            std::make_shared<Transfer>(m_manager, std::move(job), [this] { m_delivery.start(); });
        return m_newest;
    }

    void cancel(RequestId id) {
        // The entry leaves the map before it is cancelled. An unknown or already removed id gives
        // an empty node and does nothing.
        if (auto entry = m_all.extract(id))
            entry.mapped()->cancel();
    }

    bool isIdle() const {
        return std::ranges::none_of(m_all, [](auto& entry) { return entry.second->isWanted(); });
    }

    void pump(Milliseconds elapsed) {
        if (m_all.empty())
            return;
        for (const auto& [id, transfer] : m_all) {
            // A transfer started since the last pump is not charged for time that passed before
            // it. If 2 was the newest awaited, 3 ages from the next pump on.
            if (id <= m_newestAwaited)
                transfer->letTimePass(elapsed);
        }
        awaitNewTransfers();
        deliver();
    }

private:
    void awaitNewTransfers() {
        constexpr auto patience = 2s;
        m_isPumping = true;
        QTimer deadline;
        deadline.setSingleShot(true);
        // Besides limiting the wait, this timer wakes the blocking processEvents below when the
        // network stays silent.
        deadline.start(patience);
        // Runs even without new transfers, so that older ones keep moving.
        QCoreApplication::processEvents();
        while (deadline.isActive() && hasNewTransferUnderWay())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Marks all transfers so far as having had their wait, so a slow one does not hold up
        // later pumps.
        m_newestAwaited = m_newest;
        m_isPumping = false;
    }

    bool hasNewTransferUnderWay() const {
        return std::any_of(m_all.upper_bound(m_newestAwaited), m_all.end(),
                           [](auto& entry) { return entry.second->isUnderWay(); });
    }

    void deliver() {
        // A copy, because the callbacks start and cancel transfers.
        for (const auto& entry : std::map(m_all)) {
            // The copied map shares ownership, so this reference stays valid even if a callback
            // cancels the transfer and removes it from m_all.
            Transfer& transfer = *entry.second;
            if (hasRuntime())
                runtime().dispatch([&] { transfer.deliver(); });
            else
                transfer.deliver();
        }
        std::erase_if(m_all, [](const auto& entry) { return !entry.second->isWanted(); });
    }

    // Declared before m_all and so destroyed after it, since the transfers are built on this
    // manager.
    QNetworkAccessManager m_manager;
    QTimer m_delivery;
    std::map<RequestId, std::shared_ptr<Transfer>> m_all;
    RequestId m_newest{};
    RequestId m_newestAwaited{};
    bool m_isPumping = false;
};

Network::Network() = default;

// Defined here because unique_ptr needs the complete Transfers class to destroy it.
Network::~Network() = default;

RequestId Network::request(const HttpRequest& request, const Owner& owner, OnResponse onResponse) {
    return transfers().start(
        {.request = request, .owner = owner.lifeline(), .onResponse = std::move(onResponse)});
}

RequestId Network::download(const HttpRequest& request, const Path& target, const Owner& owner,
                            OnResponse onResponse, OnProgress onProgress) {
    return transfers().start({.request = request,
                              .target = target,
                              .owner = owner.lifeline(),
                              .onResponse = std::move(onResponse),
                              .onProgress = std::move(onProgress)});
}

RequestId Network::upload(HttpRequest request, const Path& source, const Owner& owner,
                          OnResponse onResponse, OnProgress onProgress) {
    // The whole file is held in memory. If it cannot be read, a job still starts, with the reason
    // in refusal, so the caller gets an id as usual.
    const auto content = readFile(source);
    request.body = content.value_or("");
    // GET is the default of HttpRequest, so a caller that names no method gets POST; a "PUT"
    // stays.
    if (request.method == "GET")
        request.method = "POST";
    return transfers().start({.request = std::move(request),
                              .refusal = content ? "" : "the file to send cannot be read",
                              .owner = owner.lifeline(),
                              .onResponse = std::move(onResponse),
                              .onProgress = std::move(onProgress)});
}

void Network::cancel(RequestId id) {
    if (m_transfers)
        m_transfers->cancel(id);
}

bool Network::isIdle() const {
    return !m_transfers || m_transfers->isIdle();
}

void Network::pump(Milliseconds elapsed) {
    if (m_transfers)
        m_transfers->pump(elapsed);
    // A sign-in waits for the browser on a socket of its own, with no request under way.
    if (isIdle() && QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Made on first use: a run that stays offline never pays for the TLS and proxy machinery.
Network::Transfers& Network::transfers() {
    if (!m_transfers) {
        // Must come before Transfers is made, because its timer and network manager need a Qt
        // application object.
        ensureQtApplication();
        m_transfers = std::make_unique<Transfers>();
    }
    return *m_transfers;
}

} // namespace virelle
