/*
 * Turns recorded events into form-encoded hits and posts them one at a time from a queue. An event
 * goes through enqueue, which starts sendNext unless a hit is already on its way; each settled
 * reply then sends the next. When sending stops, because the queue is empty or a hit failed,
 * saveQueue brings the file in line with the queue. The constructor reads that file back.
 */
#include "plugins/analytics/AnalyticsUploader.h"

#include "engine/Platform.h"
#include "engine/io/Encoding.h"
#include "engine/io/Json.h"
#include "engine/io/Text.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

Path queueFile(const Platform& platform) {
    return platform.folders.documents / "AnalyticsQueue.json";
}

std::string toText(const AnalyticsValue& value) {
    const auto* number = std::get_if<double>(&value);
    return number ? formatNumber(*number) : std::get<std::string>(value);
}

NameValuePairs fieldsOf(const AnalyticsEvent& event) {
    using Kind = AnalyticsEvent::Kind;
    // Throws std::out_of_range when the event lacks the attribute, so the emitter of a kind must
    // fill in what its case reads.
    const auto attribute = [&](const char* name) { return toText(event.attributes.at(name)); };
    switch (event.kind) {
    case Kind::Interaction:
        return {{"t", "event"},
                {"ec", event.name},
                {"ea", attribute("action")},
                {"el", attribute("label")},
                {"ev", attribute("value")}};
    case Kind::ScreenView:
        return {{"t", "screenview"}, {"cd", attribute("name")}};
    case Kind::SessionStart:
    case Kind::SessionEnd:
        return {{"t", "event"},
                {"ec", "App"},
                {"ea", event.name},
                {"sc", event.kind == Kind::SessionStart ? "start" : "end"}};
    case Kind::Named:
        break;
    }
    // The protocol has no free attributes, so they travel together as the label.
    NameValuePairs attributes;
    // The map yields its names in sorted order, so equal attributes always give the same label.
    // The label is encoded here and once more with the whole hit.
    for (const auto& [name, value] : event.attributes)
        attributes.emplace_back(name, toText(value));
    return {{"t", "event"}, {"ec", "App"}, {"ea", event.name}, {"el", encodeQuery(attributes)}};
}

} // namespace

AnalyticsUploader::AnalyticsUploader(Platform& platform, Analytics& analytics)
    : m_platform(platform) {
    // Without an address nothing is connected, so the queue stays empty and a file from an earlier
    // run is left as it is.
    if (platform.deployment.analytics.url.empty())
        return;
    constexpr std::uintmax_t largestQueue = 16 * 1024 * 1024;
    const auto saved = parseJson(readFile(queueFile(platform), largestQueue).value_or(""));
    // Loaded hits are not sent yet; they go out ahead of the next event, from the front of the
    // queue.
    for (std::string& hit : JsonView(saved).texts())
        m_queue.push_back(std::move(hit));
    analytics.recorded.connect(*this, [this](const AnalyticsEvent& event) { enqueue(event); });
}

// When nothing is being sent, the file already matches the queue. A hit still under way is saved
// with the rest and may therefore be posted again in the next run.
AnalyticsUploader::~AnalyticsUploader() {
    if (m_isSending)
        saveQueue();
}

void AnalyticsUploader::enqueue(const AnalyticsEvent& event) {
    const NameValuePairs sender{{"v", "1"},
                                {"tid", m_platform.deployment.analytics.trackingId},
                                {"cid", md5Hex(m_platform.system.deviceId)},
                                {"an", "Violin Virelle"},
                                {"av", m_platform.system.appVersion}};
    m_queue.push_back(encodeQuery(sender) + "&" + encodeQuery(fieldsOf(event)));
    // The hit being sent must stay in front, because its reply pops the front. With 200 hits
    // queued and one of them on its way, a new one makes 201 and the second is dropped.
    while (m_queue.size() > queueLimit)
        m_queue.erase(m_queue.begin() + (m_isSending ? 1 : 0));
    if (!m_isSending)
        sendNext();
}

// Needs a queue that is not empty, and no other hit on its way.
void AnalyticsUploader::sendNext() {
    m_isSending = true;
    const HttpRequest request{.method = "POST",
                              .url = m_platform.deployment.analytics.url,
                              .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                              .body = m_queue.front()};
    m_platform.network.request(request, *this, [this](const HttpResponse& response) {
        m_isSending = false;
        // A hit that the server refuses would be refused again.
        const bool isSettled = !response.isError && response.status < 500;
        // A 404 settles the hit and removes it; a 503 or a lost connection keeps it in front, to
        // be tried again with the next event.
        if (isSettled)
            m_queue.pop_front();
        if (isSettled && !m_queue.empty())
            sendNext();
        else
            saveQueue();
    });
}

void AnalyticsUploader::saveQueue() {
    if (m_queue.empty())
        removeFile(queueFile(m_platform));
    else if (const auto error = writeFileAtomically(queueFile(m_platform), toJsonText(m_queue)))
        m_platform.log.debug("Cannot keep the analytics queue: " + error.message());
}

} // namespace virelle
