/*
 * Posts one request to the harness's probe server and prints the answer, both raw and as indented
 * JSON. The headers are put together first, and the backend's keys join them only if both
 * addresses have the same origin. Without a probe address nothing is sent.
 */
#include "screens/harness/BackendProbe.h"

#include "engine/io/Json.h"
#include "engine/net/Network.h"
#include "engine/system/Deployment.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

constexpr char probePath[] = "functions/checkServerAlive";

/// "https://host:port" of an address, in lower case.
std::string originOf(std::string_view url) {
    // The search for the path starts after the two slashes of the scheme. An address without a
    // path gives npos, and substr then takes all of it.
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return {};
    std::string origin(url.substr(0, url.find('/', scheme + 3)));
    // The unsigned char matters, as tolower is undefined for negative values.
    std::ranges::transform(origin, origin.begin(), [](unsigned char c) { return std::tolower(c); });
    return origin;
}

NameValuePairs probeHeaders(const Deployment& deployment) {
    const Deployment::Backend& own = deployment.backend;
    NameValuePairs headers{{"Content-Type", "application/json"}};
    // Scheme, host and port decide, and the path does not. The comparison is textual, so a port
    // written out on one side only makes the origins differ.
    if (own.url.empty() || originOf(own.url) != originOf(deployment.harness.probeUrl))
        return headers;
    const std::pair<const char*, const std::string*> keys[] = {
        {"X-Parse-Application-Id", &own.applicationId},
        {"X-Parse-REST-API-Key", &own.restKey},
        {"X-Parse-Master-Key", &deployment.harness.masterKey}};
    for (const auto& [name, value] : keys) {
        // A key that the deployment leaves empty gets no header at all.
        if (!value->empty())
            headers.emplace_back(name, *value);
    }
    return headers;
}

} // namespace

void sendBackendProbe(const Deployment& deployment, Network& network, const Owner& owner,
                      const std::function<void(const std::string&)>& print) {
    const std::string& base = deployment.harness.probeUrl;
    if (base.empty())
        return print("no harness server in the deployment: the probe is not sent");
    print(std::string("Sending Request to:\t") + probePath);
    const HttpRequest request{.method = "POST",
                              .url = joinUrl(base, probePath),
                              .headers = probeHeaders(deployment),
                              .carriesKeys = true};
    // The callback holds its own copy of print, because the answer may come after this function
    // has returned.
    network.request(request, owner, [print](const HttpResponse& response) {
        print("response");
        print(response.isError ? response.errorMessage : response.body);
        // The body is parsed after an error too; one that is not JSON prints as "{}".
        const auto json = parseJson(response.body);
        print(json ? json->dump(4) : "{}");
    });
}

} // namespace virelle
