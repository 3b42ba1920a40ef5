#pragma once

#include "engine/io/Json.h"
#include "engine/net/Http.h"

#include <functional>
#include <string>

namespace virelle {

class Network;
class Owner;
struct Deployment;

/// Single requests of the developer harness to the services around the app, each answered by
/// prints. They go to the servers of the deployment's `harness` member, and without one nothing
/// leaves. The own backend's keys go only to the own backend. Prints name paths, never the
/// addresses, ids or keys of the deployment.
class ServiceRequests {
public:
    using Print = std::function<void(const std::string&)>;

    ServiceRequests(const Deployment& deployment, Network& network, const Owner& owner,
                    Print print);

    /// Asks the second backend server whether it is up.
    void sendBackendProbe() const;
    /// Reads the further application's version list.
    void sendClassRead() const;
    /// Sends to the further application's path, below "/parse", with its keys; a body goes as
    /// JSON. The whole answer is printed.
    void sendToFurtherApplication(const std::string& path, const std::string& method,
                                  JsonView body = {}) const;
    /// Sends a test notification to every device of the push vendor's targeted app.
    void sendPushNotification() const;
    /// Reads the people whom the configured person lets the app see.
    void sendPeopleList() const;

private:
    /// What is printed of an answer, after its marker.
    enum class Printed {
        /// Its text, then the whole answer as a table.
        TextAndWhole,
        Whole,
        /// Its text, decoded as JSON.
        Decoded,
    };

    bool isOwnBackend(const std::string& url) const;
    /// The path names the request in a print, which shows no base address.
    void send(std::string path, HttpRequest request, std::string marker, Printed printed) const;
    static void printAnswer(const Print& print, const std::string& path, Printed printed,
                            const HttpResponse& response);

    const Deployment& m_deployment;
    Network& m_network;
    const Owner& m_owner;
    Print m_print;
};

} // namespace virelle
