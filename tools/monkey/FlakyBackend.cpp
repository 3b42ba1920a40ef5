#include "monkey/FlakyBackend.h"

#include "engine/io/Text.h"
#include "music/SongCollections.h"

#include <arpa/inet.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <array>

namespace virelle::test {

namespace {

using Reply = LoopbackServer::Reply;
using Fault = LoopbackServer::Fault;

constexpr int requestsPerFailure = 5;
/// A stall costs real seconds.
constexpr int failuresPerStall = 25;

const std::array players{"Ann", "Ben", "Zoë 小提琴 with a name that fits into no row of any list"};

const std::array<Reply, 8> failures{{
    {.fault = Fault::HangUp},
    {.body = R"({"result": {"exp": 0, "records": []}})", .fault = Fault::CutShort},
    {.status = 500, .body = R"({"code": 1, "error": "internal"})"},
    {.status = 400, .body = R"({"code": 141, "error": "failed"})"},
    {.status = 503, .body = "<html>Back soon</html>"},
    {.status = 404},
    {.body = "<html>Welcome to the hotel's network</html>"},
    {.body = ""},
}};

/// Sends the text to a port of this machine, and gives all that comes back.
std::string roundTrip(int port, const std::string& text) {
    const int connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address{.sin_family = AF_INET,
                              .sin_port = htons(static_cast<std::uint16_t>(port)),
                              .sin_addr = {htonl(INADDR_LOOPBACK)}};
    std::string answer;
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        ::send(connection, text.data(), text.size(), MSG_NOSIGNAL);
        char buffer[16384];
        for (ssize_t count; (count = ::recv(connection, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(connection);
    return answer;
}

const std::string& originOf(const LocalBackend& backend) {
    return backend.deployment().country.locationUrl;
}

} // namespace

FlakyBackend::FlakyBackend(std::uint64_t seed, EpochMilliseconds now)
    : m_seed(seed), m_chance(seed), m_backend(now), m_deployment(m_backend.deployment()) {
    for (const char* name : players)
        addRival(name);
    m_backend.request("POST", "classes/AppVersion",
                      {{"versionCode", 1'000'000}, {"changeLogs", "More songs"}});
    m_relay.handle("/", [this](const LoopbackServer::Request& request) {
        return relay(request, [&] { return forward(request); });
    });
    auto& to = m_deployment;
    for (std::string* url : {&to.backend.url, &to.storage.url, &to.remoteConfig.url,
                             &to.database.url, &to.google.client.tokenUrl, &to.google.profileUrl,
                             &to.facebook.client.tokenUrl, &to.facebook.graphUrl,
                             &to.country.locationUrl, &to.country.namesUrl, &to.country.flagsUrl})
        *url = replaceAll(*url, originOf(m_backend), m_relay.url(""));
    addHarnessServices();
}

void FlakyBackend::visit(const std::string& url) {
    if (!url.starts_with(m_deployment.google.client.authorizationUrl) &&
        !url.starts_with(m_deployment.facebook.client.authorizationUrl))
        return;
    if (m_chance.oneIn(5))
        m_backend.declineSignIn(url);
    else
        m_backend.signIn(url, m_chance.anyOf(players));
}

/// A player with a record in the first song, who has published one.
void FlakyBackend::addRival(const std::string& name) {
    const LocalBackend::Player rival = m_backend.addPlayer(name);
    const std::string song = songCollections::tutorialSong().file;
    m_backend.callAs(rival.session, "updateSongRecord",
                     {{"user", rival.pointer},
                      {"songId", song},
                      {"scoreType", "scoreViolin"},
                      {"score", m_chance.integer(1, 900)},
                      {"star", 1}});
    // A player publishes from a folder of their own.
    const std::string title = "Played by " + name;
    std::string songId = title + "_" + rival.uid;
    std::ranges::replace(songId, ' ', '_');
    const std::string violinFile = "SharedSongs/" + songId + "/" + song;
    const std::string part = "Songs/" + song + "/" + song;
    m_backend.upload(rival.session, violinFile,
                     m_backend.fetch({.url = m_backend.deployment().storage.url + part}).body);
    m_backend.callAs(rival.session, "insertNewSharedSongData",
                     {{"owner", rival.pointer},
                      {"songId", songId},
                      {"title", title},
                      {"violinFile", violinFile}});
}

/// The second backend server, the further application on it, the push vendor and the people list,
/// each with an answer of the form its service gives, and the fixtures of the facade calls.
void FlakyBackend::addHarnessServices() {
    const std::array<std::pair<std::string, Reply>, 4> services{{
        {"/violin/", {.body = R"({"result": true})"}},
        {"/further/",
         {.body =
              R"({"results": [{"objectId": "v1", "versionCode": 1000000, "changeLogs": "More"}]})"}},
        {"/push/", {.body = R"({"id": "b98881cc-1e94-4366-bbd9-db8f3429292b", "recipients": 3})"}},
        {"/people/", {.body = R"({"kind": "plus#peopleFeed", "items": [{"displayName": "Ann"}]})"}},
    }};
    for (const auto& [prefix, reply] : services) {
        m_relay.handle(prefix, [this, reply](const LoopbackServer::Request& request) {
            return relay(request, [&] { return reply; });
        });
    }
    m_deployment.harness = {.probeUrl = m_relay.url("/violin/"),
                            .classesUrl = m_relay.url("/further"),
                            .classesApplicationId = "further-app",
                            .classesRestKey = "further-key",
                            .pushUrl = m_relay.url("/push/"),
                            .pushRestKey = "cHVzaC1rZXktb2YtdGhlLWhhcm5lc3MtZm9yLWEtdGVzdA==",
                            .pushAppId = "5eb5a37e-b458-11e3-ac11-000c2940e62c",
                            .peopleUrl = m_relay.url("/people/"),
                            .peopleApiKey = "people-key",
                            .peoplePersonId = "104824885823441735981",
                            .feedbackSite = m_relay.url("/feedback/"),
                            .forumId = "1",
                            .socialNetworkId = "1234567890123456",
                            .cloudUserId = "CLOUDUSER0123456789012345678",
                            .translatorName = "Fixture Translator",
                            .translatorEmail = "fixture@example.org"};
}

Reply FlakyBackend::relay(const LoopbackServer::Request& request,
                          const std::function<Reply()>& answer) {
    // Requests race each other here, so their fate must not hang on the order of arrival.
    Chance fate(m_seed + std::hash<std::string>()(request.path) + ++m_requestCounts[request.path]);
    if (!fate.oneIn(requestsPerFailure))
        return answer();
    if (fate.oneIn(2))
        answer();
    return fate.oneIn(failuresPerStall) ? Reply{.fault = Fault::Stall} : fate.anyOf(failures);
}

Reply FlakyBackend::forward(const LoopbackServer::Request& request) const {
    // In HTTP/1.0 an answer comes in one piece and ends with its connection.
    std::string text = request.method + " " + request.path + "?" + request.query + " HTTP/1.0\r\n";
    for (const auto& [name, value] : request.headers) {
        if (name != "connection" && name != "accept-encoding")
            text += name + ": " + value + "\r\n";
    }
    const std::string& origin = originOf(m_backend);
    const int port = std::stoi(origin.substr(origin.rfind(':') + 1));
    const std::string answer = roundTrip(port, text + "\r\n" + request.body);

    const std::string_view blankLine = "\r\n\r\n";
    const std::size_t headSize = answer.find(blankLine);
    if (headSize == std::string::npos)
        return {.fault = Fault::HangUp};
    return {.status = std::stoi(answer.substr(answer.find(' '), 4)),
            .body = answer.substr(headSize + blankLine.size())};
}

} // namespace virelle::test
