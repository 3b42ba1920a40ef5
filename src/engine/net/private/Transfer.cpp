#include "engine/net/private/Transfer.h"

#include <QMetaEnum>

#include <utility>

namespace virelle {

namespace {

/// The most that Qt holds of one answer before it stops reading from the connection.
constexpr qint64 readAhead = 256 * 1024;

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
    result.setTransferTimeout(static_cast<int>(request.bounds.silence.count()));
    return result;
}

/// Qt counts a 4xx or a 5xx among its errors, in the codes from ContentAccessDenied on.
bool isTransportFailure(QNetworkReply::NetworkError error, int status) {
    const bool isServersAnswer = status >= 400 && error >= QNetworkReply::ContentAccessDenied;
    return error != QNetworkReply::NoError && !isServersAnswer;
}

/// Appends up to `count` bytes to the text, and says how many there were.
qint64 appendFrom(QIODevice& device, std::string& text, qint64 count) {
    const std::size_t size = text.size();
    text.resize(size + static_cast<std::size_t>(count));
    const qint64 read = std::max<qint64>(device.read(text.data() + size, count), 0);
    text.resize(size + static_cast<std::size_t>(read));
    return read;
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
    if (m_reply)
        stopListening();
}

void Transfer::send(QNetworkAccessManager& manager) {
    const HttpRequest& request = m_job.request;
    // A custom request would announce an empty body, which some servers refuse on a GET.
    m_reply.reset(request.method == "GET"
                      ? manager.get(toQt(request))
                      : manager.sendCustomRequest(toQt(request), request.method.c_str(),
                                                  QByteArray::fromStdString(request.body)));
    QNetworkReply* const reply = m_reply.get();
    // Qt would otherwise read on for as long as the server sends, however far behind the app is.
    // A request with a body starts only once Qt has taken the body in, after this call, and would
    // miss the size given now; so it is given again when that has happened.
    reply->setReadBufferSize(readAhead);
    QMetaObject::invokeMethod(
        &m_listener, [reply] { reply->setReadBufferSize(readAhead); }, Qt::QueuedConnection);
    if (!m_job.target)
        QObject::connect(reply, &QNetworkReply::uploadProgress, &m_listener,
                         [this](qint64 sent, qint64 total) { noteProgress(sent, total); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_listener, [this] {
        if (isAnnouncedTooLong())
            fail("the answer is too long", true);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &m_listener, [this] { takeArrivedBytes(); });
    QObject::connect(reply, &QNetworkReply::finished, &m_listener, [this] { finish(); });
    m_deadline.setSingleShot(true);
    m_deadline.callOnTimeout([this] { fail("timed out"); });
    m_deadline.start(std::chrono::ceil<std::chrono::milliseconds>(request.bounds.deadline));
}

void Transfer::letTimePass(Milliseconds time) {
    m_silence += time;
    m_age += time;
    const ReplyBounds& bounds = m_job.request.bounds;
    if (isUnderWay() && (m_silence >= bounds.silence || m_age >= bounds.deadline))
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

// Each piece is read once, as it arrives: onto the answer's text, or through a buffer into the
// file. A download's progress is counted here, because Qt's own signal is throttled and may skip
// the last bytes before a stall.
void Transfer::takeArrivedBytes() {
    m_silence = {};
    if (m_response)
        return;
    const qint64 available = m_reply->bytesAvailable();
    if (isAnnouncedTooLong() || m_arrivedBytes + available > m_job.request.bounds.sizeLimit) {
        fail("the answer is too long", true);
        return;
    }
    if (!goesIntoFile()) {
        m_arrivedBytes += appendFrom(*m_reply, m_body, available);
        return;
    }
    if (!m_file) {
        createFolder(m_job.target->parent_path());
        m_file.emplace(*m_job.target);
    }
    m_chunk.clear();
    m_arrivedBytes += appendFrom(*m_reply, m_chunk, available);
    m_file->write(m_chunk);
    if (m_file->error()) {
        fail(m_file->error().message());
        return;
    }
    noteProgress(m_arrivedBytes,
                 m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
}

void Transfer::finish() {
    if (isTransportFailure(m_reply->error(), status()))
        fail(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(m_reply->error()));
    takeArrivedBytes();
    if (m_response)
        return;
    m_deadline.stop();
    m_response = HttpResponse{.status = status(), .body = std::move(m_body)};
    for (const auto& [name, value] : m_reply->rawHeaderPairs())
        m_response->headers.emplace_back(name.toLower().toStdString(), value.toStdString());
    m_onNews();
}

void Transfer::fail(std::string reason, bool isTooLong) {
    if (m_response)
        return;
    m_response = failure(std::move(reason));
    m_response->isTooLong = isTooLong;
    m_deadline.stop();
    m_file.reset();
    m_body = {};
    m_chunk = {};
    if (m_reply)
        stopListening();
    m_onNews();
}

// Only our own connections go: Qt's reply tells its connection to close through its own.
void Transfer::stopListening() {
    m_reply->disconnect(&m_listener);
    m_reply->abort();
}

bool Transfer::isAnnouncedTooLong() const {
    return m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() >
           m_job.request.bounds.sizeLimit;
}

bool Transfer::goesIntoFile() const {
    return m_job.target && status() / 100 == 2;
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
