/*
 * Measures how the app copes with input that is far too large or never ends: a reply of 300 MB,
 * replies that go on streaming for every kind of request, and stored files full of opening
 * brackets. Time is reported along with peak memory. The long reply comes from a forked process,
 * the endless ones from a loopback server that the app's services are pointed at. For the endless
 * replies a table of path prefixes ties the requests sent to the streams the server saw, and
 * decides both when the run may stop and what is reported.
 */
#include "bench/frame/Benchmark.h"
#include "bench/frame/WindowedApp.h"
#include "engine/Runtime.h"
#include "engine/net/Network.h"
#include "engine/scene/SceneAdapter.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/country/RegionHelper.h"
#include "online/firebase/Auth.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "screens/Services.h"
#include "screens/shell/settings/SoundFontDownload.h"
#include "support/LoopbackServer.h"
#include "support/Player.h"
#include "support/TestPlatform.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <limits>

namespace virelle::bench {

namespace {

constexpr double bytesPerMegabyte = 1024.0 * 1024.0;

/// A server in a process of its own that answers any request with `megabytes` of body, without
/// announcing its length, so that only what arrives can tell the client to stop.
class FloodingServer {
public:
    // Binding to port 0 lets the system pick a free port, which getsockname then reads back. Both
    // this and listen come before the fork, so the parent knows the port and a client can connect
    // even before the child reaches accept.
    explicit FloodingServer(int megabytes) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{
            .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(m_socket, 1);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // The child sees 0 and goes into serve, which does not return, so it never runs the rest
        // of the benchmark or the destructor.
        m_process = ::fork();
        if (m_process == 0)
            serve(megabytes);
    }
    // A copy would kill the same process and close the same socket a second time.
    FloodingServer(const FloodingServer&) = delete;
    FloodingServer& operator=(const FloodingServer&) = delete;
    // waitpid collects the child, which would otherwise stay behind as a zombie, and works as well
    // if it had already exited by itself.
    ~FloodingServer() {
        ::kill(m_process, SIGKILL);
        ::waitpid(m_process, nullptr, 0);
        ::close(m_socket);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    // Answers a single connection and then exits, so each server is good for one request.
    [[noreturn]] void serve(int megabytes) const {
        const int client = ::accept(m_socket, nullptr, nullptr);
        // The request is read and dropped, as the answer does not depend on it.
        std::string request(4096, '\0');
        ::read(client, request.data(), request.size());
        // With no Content-Length, the body ends only when the connection closes.
        const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        ::write(client, head.data(), head.size());
        const std::string chunk(1 << 20, '[');
        for (int sent = 0; sent < megabytes; ++sent) {
            // Once the client has hung up, writing on ends the child through SIGPIPE or, where
            // that signal is ignored, fails and leaves the loop.
            if (::write(client, chunk.data(), chunk.size()) < 0)
                break;
        }
        ::close(client);
        ::_exit(0);
    }

    int m_socket = -1;
    int m_port = 0;
    pid_t m_process = -1;
};

void measureLongReply() {
    // Forked before the platform is built, so the child holds no copy of it, and destroyed after
    // it.
    const FloodingServer server(300);
    test::TestPlatform platform;
    Scope owner;
    std::optional<HttpResponse> answer;
    const Milliseconds time = timeOf([&] {
        platform.network.request({.url = server.url()}, owner,
                                 [&](const HttpResponse& response) { answer = response; });
        platform.finishRequests();
    });
    report({"a reply of 300 MB is refused after", time.count(), "ms"});
    // Counts 1 only for an answer that is no error; an answer that never came counts 0, like a
    // refusal.
    report({"replies of 300 MB taken as whole", answer && !answer->isError ? 1.0 : 0.0, "", 0});
    report({"peak memory meanwhile", peakResidentMegabytes(), "MB", 400});
}

/// A kind of request, known by the paths that it asks for, and how long it may take.
struct RequestKind {
    const char* name;
    // Compared with the start of each stream's path, so no prefix may begin another, or streams
    // would count for both kinds.
    const char* pathPrefix;
    Milliseconds deadline;
};

// Every row needs a request in askForEverything: a kind with no stream stays at never, and the run
// then lasts its full time. A request without a row goes unmeasured.
const RequestKind requestKinds[] = {
    {"the remote configuration", "/config", ReplyBounds::json.deadline},
    {"the country lookup", "/json/", ReplyBounds::json.deadline},
    {"the backend", "/parse/", ReplyBounds::json.deadline},
    {"the identity service", "/identity/", ReplyBounds::json.deadline},
    {"the database", "/database/", ReplyBounds::json.deadline},
    {"a song part", "/storage/", ReplyBounds::song.deadline},
    {"a picture", "/graph/", ReplyBounds::picture.deadline},
    {"the SoundFont", "/soundfont/", ReplyBounds::soundFont.deadline},
};

/// What a reply that never ended, or one never asked for, lasted.
constexpr Milliseconds never{std::numeric_limits<double>::infinity()};

/// The longest that a reply to that kind streamed.
Milliseconds longestStream(const test::LoopbackServer& server, const RequestKind& kind) {
    // Here never means that no stream has matched yet, which is also the answer if none does.
    Milliseconds longest = never;
    for (const auto& stream : server.streams()) {
        if (!stream.path.starts_with(kind.pathPrefix))
            continue;
        // One stream still open makes the whole kind unfinished, however long the others lasted.
        if (!stream.lasted)
            return never;
        // The first length replaces the infinity, which std::max would keep for good. Streams of
        // 10 s and 12 s go from never to 10 and then 12.
        longest = longest == never ? *stream.lasted : std::max(longest, *stream.lasted);
    }
    return longest;
}

/// Starts every kind of request that the app makes, all at once.
void askForEverything(Services& services, const test::LoopbackServer& server, const Owner& owner) {
    // The results are ignored, since only the server's record of the streams is measured. The
    // owner must last as long as the requests.
    Online& online = services.online;
    online.firebase.getConfigDataFromRemoteConfig();
    online.regionHelper.getCountryCode();
    online.parseCloud.getLeaderboardData("ode_to_joy.rmid", owner, [](const auto&) {});
    online.firebase.auth().login(
        "ann@example.org", "secret", owner, [](const auto&) {}, true);
    online.firebase.getAllSharedSongData(owner);
    online.firebase.downloadSongBySongId("ode_to_joy.rmid", Instrument::Viola, owner, [] {});
    services.soundFontDownload.start(server.url("/soundfont/HQSoundfont.sf2"), owner, {});
    stage().add<AvatarFromNetwork>(online, {.user = {.facebookId = "7"}, .size = 90}).load();
}

/// A running app with a server behind every service that answers each request with a chunked
/// reply that never ends.
void measureEndlessReplies() {
    // Built before the app, whose options need its address, and so also destroyed after it.
    test::LoopbackServer server;
    server.on("/", {.body = "[", .fault = test::LoopbackServer::Fault::Endless});
    WindowedApp app({.options = [&](AppOptions& options) {
        options.platform.deployment = test::deploymentAt(server.url());
    }});
    // True only when each kind has had at least one stream and all its streams have ended.
    const auto haveAllEnded = [&] {
        return std::ranges::all_of(requestKinds, [&](const RequestKind& kind) {
            return longestStream(server, kind) != never;
        });
    };
    const auto realTime = [] {
        return Milliseconds(std::chrono::steady_clock::now().time_since_epoch());
    };
    Milliseconds longestFrame{};
    std::optional<Milliseconds> lastFrame;
    // Owns the timer, the frame listener and the requests. Being declared after the values they
    // write to, it is destroyed before them.
    Scope measuring;
    const auto measure = [&] {
        runtime().enterFrame.connect(measuring, [&](const FrameEvent&) {
            const Milliseconds time = realTime();
            // The first frame has no predecessor and is measured against itself, giving 0. Frames
            // at 1000, 1016 and 1090 ms then give gaps of 16 and 74, so 74 is kept.
            longestFrame = std::max(longestFrame, time - lastFrame.value_or(time));
            lastFrame = time;
            // Ends the run early once nothing is left to wait for; otherwise it goes on for the
            // time given to play.
            if (haveAllEnded())
                runtime().requestExit();
        });
        askForEverything(app.services(), server, measuring);
    };
    // Long enough for every deadline but the SoundFont's, which is hours.
    app.play(2min, [&] { timers().after(1s, measuring, measure); });
    // A kind with a stream still open is reported as infinity. Dividing by 1s turns a duration
    // into plain seconds, so 15000 ms becomes 15.
    for (const RequestKind& kind : requestKinds) {
        report({std::string("an endless reply to ") + kind.name + " ends after",
                longestStream(server, kind) / 1s, "s", kind.deadline / 1s});
    }
    report({"the longest time between two frames meanwhile", longestFrame.count(), "ms", 100});
    report({"peak memory meanwhile", peakResidentMegabytes(), "MB", 400});
}

void measureStartOverLargeFiles() {
    test::Player player;
    // A first start and quit come before the files are put in place, so that the app is not
    // running while they are replaced and the timed restart is what meets them.
    player.start();
    player.quit();
    // Each file is 52,428,800 opening brackets. Read as JSON, that is an array nested ever deeper
    // and never closed, which tries a parser's depth as well as its speed.
    const std::string brackets(50 * static_cast<std::size_t>(bytesPerMegabyte), '[');
    for (const char* name : {"User.data", "PlayedSongs.data", "Score.data", "Songs.data"})
        test::putFile(player.documents() / name, brackets);
    // Only the restart is timed; writing the 200 MB is done by then.
    const Milliseconds time = timeOf([&] { player.restart(); });
    report({"a start over four stored files of 50 MB of \"[\"", time.count(), "ms", 3000});
    report({"peak memory meanwhile", peakResidentMegabytes(), "MB", 400});
}

const Benchmark longReply("long reply", measureLongReply);
const Benchmark endlessReplies("endless replies", measureEndlessReplies);
const Benchmark largeFiles("large files", measureStartOverLargeFiles);

} // namespace

} // namespace virelle::bench
