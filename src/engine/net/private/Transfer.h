#pragma once

#include "engine/io/AtomicFile.h"
#include "engine/net/Network.h"

#include <QNetworkReply>
#include <QTimer>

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
    /// Counts towards the silence and the deadline, beside the real time that passes.
    void letTimePass(Milliseconds time);
    void deliver();

private:
    void send(QNetworkAccessManager& manager);
    void noteProgress(qint64 transferred, qint64 total);
    void takeArrivedBytes();
    void finish();
    void fail(std::string reason, bool isTooLong = false);
    void stopListening();
    bool isAnnouncedTooLong() const;
    bool goesIntoFile() const;
    int status() const;

    Job m_job;
    Action m_onNews;
    std::unique_ptr<QNetworkReply> m_reply;
    /// The receiver of the reply's signals, so that they can be dropped on their own.
    QObject m_listener;
    QTimer m_deadline;
    std::optional<AtomicFile> m_file;
    /// What has arrived for memory: an answer, or the error page of a download.
    std::string m_body;
    /// A download's bytes on their way from Qt to the file.
    std::string m_chunk;
    qint64 m_arrivedBytes = 0;
    std::optional<TransferProgress> m_progress;
    std::optional<HttpResponse> m_response;
    Milliseconds m_silence{};
    Milliseconds m_age{};
    bool m_isOver = false;
};

} // namespace virelle
