#pragma once

#include "engine/io/AtomicFile.h"
#include "engine/net/Network.h"

#include <QNetworkReply>

namespace virelle {

/// One request on its way. It only collects what happens; `deliver()` tells the caller, at a
/// moment that the Network chooses.
class Transfer {
public:
    struct Job {
        HttpRequest request;
        /// Where a download goes.
        std::optional<Path> target;
        /// A reason to fail without trying.
        std::string refusal;
        Lifeline owner;
        Network::OnResponse onResponse;
        Network::OnProgress onProgress;
    };

    /// `onNews` runs whenever there is something to deliver.
    Transfer(QNetworkAccessManager& manager, Job job, Action onNews);
    ~Transfer();

    bool isWanted() const { return !m_isOver && m_job.owner.isAlive(); }
    bool isUnderWay() const { return isWanted() && !m_response; }

    void cancel() { m_isOver = true; }
    void addSilence(Milliseconds time);
    void deliver();

private:
    void send(QNetworkAccessManager& manager);
    void noteProgress(qint64 transferred, qint64 total);
    void storeArrivedBytes();
    void finish();
    void fail(std::string reason);
    bool isTooLong() const;
    int status() const;

    Job m_job;
    Action m_onNews;
    std::unique_ptr<QNetworkReply> m_reply;
    std::optional<AtomicFile> m_file;
    qint64 m_storedBytes = 0;
    std::optional<TransferProgress> m_progress;
    std::optional<HttpResponse> m_response;
    Milliseconds m_silence{};
    bool m_isOver = false;
};

} // namespace virelle
