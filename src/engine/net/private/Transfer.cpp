#include "engine/net/private/Transfer.h"

#include <QMetaEnum>

#include <utility>

namespace virelle {

namespace {

std::string refusalOf(const HttpRequest& request) {
    if (!isWebUrl(request.url))
        return "not a web address";
    if (request.carriesKeys && !isHttpsOrLoopback(request.url))
        return "keys travel only over HTTPS";
    for (const auto& [name, value] : request.headers) {
        if ((name + value).find_first_of("\r\n") != std::string::npos)
            return "a header holds a line break";
    }
    return {};
}

QNetworkRequest toQt(const HttpRequest& request) {
    QNetworkRequest result(QUrl(QString::fromStdString(request.url)));
    for (const auto& [name, value] : request.headers)
        result.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    if (!request.body.empty() && !result.hasRawHeader("Content-Type"))
        result.setRawHeader("Content-Type", "application/octet-stream");
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        request.carriesKeys ? QNetworkRequest::SameOriginRedirectPolicy
                                            : QNetworkRequest::NoLessSafeRedirectPolicy);
    result.setTransferTimeout(static_cast<int>(request.timeout.count()));
    return result;
}

/// Qt counts a 4xx or a 5xx among its errors, in the codes from ContentAccessDenied on.
bool isTransportFailure(QNetworkReply::NetworkError error, int status) {
    const bool isServersAnswer = status >= 400 && error >= QNetworkReply::ContentAccessDenied;
    return error != QNetworkReply::NoError && !isServersAnswer;
}

HttpResponse failure(std::string reason) {
    return {.isError = true, .errorMessage = std::move(reason)};
}

} // namespace

Transfer::Transfer(QNetworkAccessManager& manager, Job job, Action onNews)
    : m_job(std::move(job)), m_onNews(std::move(onNews)) {
    const std::string refusal = m_job.refusal.empty() ? refusalOf(m_job.request) : m_job.refusal;
    if (refusal.empty())
        send(manager);
    else
        fail(refusal);
}

Transfer::~Transfer() {
    if (m_reply) {
        m_reply->disconnect();
        m_reply->abort();
    }
}

void Transfer::send(QNetworkAccessManager& manager) {
    const HttpRequest& request = m_job.request;
    // A custom request would announce an empty body, which some servers refuse on a GET.
    m_reply.reset(request.method == "GET"
                      ? manager.get(toQt(request))
                      : manager.sendCustomRequest(toQt(request), request.method.c_str(),
                                                  QByteArray::fromStdString(request.body)));
    QNetworkReply* const reply = m_reply.get();
    if (!m_job.target)
        QObject::connect(reply, &QNetworkReply::uploadProgress,
                         [this](qint64 sent, qint64 total) { noteProgress(sent, total); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, [this] {
        if (!m_response && isTooLong())
            fail("the answer is too long");
    });
    QObject::connect(reply, &QNetworkReply::readyRead, [this] { storeArrivedBytes(); });
    QObject::connect(reply, &QNetworkReply::finished, [this] { finish(); });
}

void Transfer::addSilence(Milliseconds time) {
    m_silence += time;
    if (isUnderWay() && m_silence >= m_job.request.timeout)
        fail("timed out");
}

void Transfer::noteProgress(qint64 transferred, qint64 total) {
    if (transferred <= 0 || m_response)
        return;
    m_silence = {};
    m_progress = TransferProgress{.bytesTransferred = transferred};
    if (total > 0)
        m_progress->bytesEstimated = total;
    m_onNews();
}

void Transfer::storeArrivedBytes() {
    m_silence = {};
    if (m_response)
        return;
    if (isTooLong()) {
        fail("the answer is too long");
        return;
    }
    if (!m_job.target || status() / 100 != 2)
        return;
    if (!m_file) {
        createFolder(m_job.target->parent_path());
        m_file.emplace(*m_job.target);
    }
    const QByteArray bytes = m_reply->readAll();
    m_file->write({bytes.constData(), static_cast<std::size_t>(bytes.size())});
    if (m_file->error())
        fail(m_file->error().message());
    // Counted here, because Qt's own signal is throttled and may skip the last bytes before a
    // stall.
    m_storedBytes += bytes.size();
    noteProgress(m_storedBytes, m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
}

void Transfer::finish() {
    if (isTransportFailure(m_reply->error(), status()))
        fail(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(m_reply->error()));
    storeArrivedBytes();
    if (m_response)
        return;
    m_response = HttpResponse{.status = status(), .body = m_reply->readAll().toStdString()};
    for (const auto& [name, value] : m_reply->rawHeaderPairs())
        m_response->headers.emplace_back(name.toLower().toStdString(), value.toStdString());
    m_onNews();
}

void Transfer::fail(std::string reason) {
    if (m_response)
        return;
    m_response = failure(std::move(reason));
    m_file.reset();
    if (m_reply) {
        m_reply->disconnect();
        m_reply->abort();
    }
    m_onNews();
}

bool Transfer::isTooLong() const {
    const qint64 limit = m_job.request.sizeLimit;
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    return announced > limit || m_storedBytes + m_reply->bytesAvailable() > limit;
}

int Transfer::status() const {
    return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void Transfer::deliver() {
    const auto progress = std::exchange(m_progress, std::nullopt);
    if (isWanted() && progress && m_job.onProgress)
        m_job.onProgress(*progress);
    if (!isWanted() || !m_response)
        return;
    m_isOver = true;
    if (const std::error_code error = m_file ? m_file->commit() : std::error_code())
        m_response = failure(error.message());
    if (m_job.onResponse)
        m_job.onResponse(*m_response);
}

} // namespace virelle
