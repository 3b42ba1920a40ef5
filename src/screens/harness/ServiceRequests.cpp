#include "screens/harness/ServiceRequests.h"

#include "core/JsonTools.h"
#include "engine/io/Json.h"
#include "engine/net/Network.h"
#include "engine/net/Url.h"
#include "engine/system/Deployment.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

constexpr char probePath[] = "functions/checkServerAlive";
constexpr char classPath[] = "/1/classes/NewVersions";
constexpr char pushPath[] = "/api/v1/notifications";
constexpr char notSent[] = ": not in the deployment's harness member, so nothing is sent";

void addIfSet(NameValuePairs& headers, const char* name, const std::string& value) {
    if (!value.empty())
        headers.emplace_back(name, value);
}

/// The whole answer, as the request's listener has it.
Json wholeAnswer(const HttpResponse& response) {
    Json whole = {{"isError", response.isError}, {"status", response.status}};
    if (response.isError)
        whole["errorMessage"] = response.errorMessage;
    whole["response"] = response.body;
    return whole;
}

Json pushBody(const std::string& appId) {
    return {{"app_id", appId},
            {"included_segments", Json::array({"All"})},
            {"headings", {{"en", "My Title"}}},
            {"contents", {{"en", "My Message"}}},
            {"isAndroid", true},
            {"data", {{"key1", "value1"}, {"key2", "value2"}}},
            {"delayed_option", "timezone"},
            {"delivery_time_of_day", "4:17PM"}};
}

} // namespace

ServiceRequests::ServiceRequests(const Deployment& deployment, Network& network, const Owner& owner,
                                 Print print)
    : m_deployment(deployment), m_network(network), m_owner(owner), m_print(std::move(print)) {}

bool ServiceRequests::isOwnBackend(const std::string& url) const {
    return isSameOrigin(m_deployment.backend.url, url);
}

void ServiceRequests::sendBackendProbe() const {
    const Deployment::Harness& harness = m_deployment.harness;
    if (harness.probeUrl.empty())
        return m_print(std::string("the probe's server").append(notSent));
    NameValuePairs headers;
    if (isOwnBackend(harness.probeUrl)) {
        addIfSet(headers, "X-Parse-Application-Id", m_deployment.backend.applicationId);
        addIfSet(headers, "X-Parse-REST-API-Key", m_deployment.backend.restKey);
        addIfSet(headers, "X-Parse-Master-Key", harness.masterKey);
    }
    headers.emplace_back("Content-Type", "application/json");
    m_print(std::string("Sending Request to:\t").append(probePath));
    send(probePath,
         {.method = "POST", .url = joinUrl(harness.probeUrl, probePath), .headers = headers},
         "response", Printed::TextAndWhole);
}

void ServiceRequests::sendClassRead() const {
    sendToFurtherApplication(classPath, "GET");
}

void ServiceRequests::sendToFurtherApplication(const std::string& path, const std::string& method,
                                               JsonView body) const {
    const Deployment::Harness& harness = m_deployment.harness;
    if (harness.classesUrl.empty())
        return m_print(std::string("the further application").append(notSent));
    NameValuePairs headers;
    addIfSet(headers, "X-Parse-Application-Id", harness.classesApplicationId);
    addIfSet(headers, "X-Parse-REST-API-Key", harness.classesRestKey);
    if (isOwnBackend(harness.classesUrl))
        addIfSet(headers, "X-Parse-Master-Key", harness.masterKey);
    if (method == "PUT" || method == "POST")
        headers.emplace_back("Content-Type", "application/json");
    m_print(path);
    const std::string base = harness.classesUrl.ends_with('/')
                                 ? harness.classesUrl.substr(0, harness.classesUrl.size() - 1)
                                 : harness.classesUrl;
    send(path,
         {.method = method,
          .url = base + path,
          .headers = headers,
          .body = body.isPresent() ? toJsonText(body.json()) : std::string()},
         "", Printed::Whole);
}

void ServiceRequests::sendPushNotification() const {
    const Deployment::Harness& harness = m_deployment.harness;
    if (harness.pushUrl.empty() || harness.pushRestKey.empty())
        return m_print(std::string("the push vendor").append(notSent));
    // The app id is the deployment's, so the print shows the body without it.
    m_print(pushBody("").dump());
    const std::string base = harness.pushUrl.ends_with('/')
                                 ? harness.pushUrl.substr(0, harness.pushUrl.size() - 1)
                                 : harness.pushUrl;
    send(pushPath,
         {.method = "POST",
          .url = base + pushPath,
          .headers = {{"Content-Type", "application/json"},
                      {"Authorization", "Basic " + harness.pushRestKey}},
          .body = pushBody(harness.pushAppId).dump()},
         "response ========================= ", Printed::Decoded);
}

void ServiceRequests::sendPeopleList() const {
    const Deployment::Harness& harness = m_deployment.harness;
    if (harness.peopleUrl.empty() || harness.peopleApiKey.empty())
        return m_print(std::string("the people list").append(notSent));
    const std::string path =
        "plus/v1/people/" + percentEncode(harness.peoplePersonId) + "/people/visible";
    send("plus/v1/people/…/people/visible",
         {.url = withQuery(joinUrl(harness.peopleUrl, path), {{"key", harness.peopleApiKey}}),
          .headers = {{"Content-Type", "application/json"}}},
         "response ==================", Printed::Whole);
}

void ServiceRequests::send(std::string path, HttpRequest request, std::string marker,
                           Printed printed) const {
    request.carriesKeys = true;
    m_network.request(request, m_owner, [print = m_print, path, marker, printed](auto& response) {
        if (!marker.empty())
            print(marker);
        printAnswer(print, path, printed, response);
    });
}

void ServiceRequests::printAnswer(const Print& print, const std::string& path, Printed printed,
                                  const HttpResponse& response) {
    if (printed == Printed::Decoded) {
        if (response.isError)
            return print(path + ": " + response.errorMessage);
        const auto json = parseJson(response.body);
        return print(json ? json->dump() : "nil");
    }
    if (printed == Printed::TextAndWhole)
        print(response.body);
    print(tableToString(wholeAnswer(response)).value_or("nil"));
}

} // namespace virelle
