/*
 * Runs the backend program as a child process for one test and talks to it over HTTP, through psql
 * and by signals. launch() starts it, waits for the path that it prints, and loads the deployment
 * and the keys that the request methods depend on. Those methods end in fetch(), which pumps
 * m_network on the calling thread until the answer is there. runSql() and sqlRows() go round HTTP,
 * straight to the database. stop() ends the psql session first and the backend after it, and
 * restart() keeps the data folder.
 */
#include "support/LocalBackend.h"

#include "engine/graphics/DisplayList.h"
#include "engine/graphics/Snapshot.h"
#include "engine/host/QtApplication.h"
#include "engine/io/Encoding.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "support/Browser.h"
#include "support/LoopbackServer.h"
#include "support/SourceTree.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <thread>

namespace virelle::test {

namespace {

// A PKCE pair: the challenge is the digest of the verifier.
constexpr auto verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
constexpr auto challenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";

/// Starts a program that ends with the test, even with a crashed one. Its input never ends.
pid_t spawn(std::vector<std::string> arguments, int output) {
    // The pointers reach into `arguments`, which is a copy of its own, so they hold until execv
    // has read them.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t process = fork();
    // The parent leaves here, also with the -1 of a failed fork.
    if (process != 0)
        return process;
    int silence[2];
    // The child keeps the writing end of this pipe open through execv and never writes to it, so a
    // read of its input waits instead of finding an end. The death signal makes the kernel end it
    // when its parent dies.
    if (pipe(silence) == 0 && prctl(PR_SET_PDEATHSIG, SIGTERM) == 0) {
        dup2(silence[0], STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        execv(argv[0], argv.data());
    }
    // Reached only when something above failed. _exit skips the exit handlers and the buffered
    // output that the child copied from the test.
    _exit(1);
}

// Reads byte by byte, so nothing after the line is taken from the pipe. The end of the input ends
// the line too: a program that dies without a word gives an empty string.
std::string readLine(int input) {
    std::string line;
    for (char character = 0; read(input, &character, 1) == 1 && character != '\n';)
        line += character;
    return line;
}

} // namespace

// Returns once the backend runs, or throws from launch(). A test's own accountsPerHour stays as
// given, because try_emplace leaves an entry that is already there.
LocalBackend::LocalBackend(EpochMilliseconds now, const std::string& country, Limits limits)
    : m_country(country), m_limits(std::move(limits)), m_startDate(now) {
    // A test makes its accounts from one address, and quickly.
    m_limits.try_emplace("accountsPerHour", 100'000);
    ensureQtApplication();
    // Under root the database runs as another user, who has to get through.
    using std::filesystem::perm_options, std::filesystem::perms;
    permissions(m_root.path(), perms::others_exec, perm_options::add);
    launch();
}

void LocalBackend::restart() {
    stop();
    launch();
}

int LocalBackend::serverProcess() const {
    // The backend's children are the database and the server.
    const Path proc = "/proc";
    const std::string backend = std::to_string(m_process);
    std::istringstream children(
        readFile(proc / backend / "task" / backend / "children").value_or(""));
    // The kernel lists the children as numbers parted by spaces, as in "412 430". Without a
    // backend the text is empty and the loop doesn't run.
    for (int child = 0; children >> child;) {
        const auto command = readFile(proc / std::to_string(child) / "cmdline").value_or("");
        // NUL bytes part the arguments in cmdline, and find() on a std::string looks past them. A
        // child that has ended meanwhile reads as empty and doesn't match.
        if (command.find("serverProcess.js") != std::string::npos)
            return child;
    }
    return 0;
}

int LocalBackend::databaseProcess() const {
    // The cluster names its postmaster in the first line of its lock file.
    std::istringstream lock(readFile(dataFolder() / "database/postmaster.pid").value_or(""));
    // Stays 0 when the lock file is missing or empty.
    int process = 0;
    lock >> process;
    return process;
}

bool LocalBackend::isWholeWithin(std::chrono::milliseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    const auto isWhole = [this] {
        // The checks stop at the first failure, so the identity service is asked only when the
        // other two have answered. That last request makes a guest account each time it succeeds.
        return requestAs("", "GET", "classes/ChallengeSong", nullptr).isSuccess() &&
               database("GET", "Versions", {}, "").isSuccess() &&
               identity("signupNewUser", Json::object()).isSuccess();
    };
    // The time is checked between rounds only: a round under way is finished, even past the
    // deadline, and a time of zero asks nothing.
    for (; std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(100ms)) {
        if (isWhole())
            return true;
    }
    return false;
}

// Makes a guest account, looks it up by its id token and reads the time stamped on it, which comes
// as a string of digits. Each call therefore leaves one more account behind.
EpochMilliseconds LocalBackend::serverDate() {
    const Json account = parseJson(identity("signupNewUser", Json::object()).body).value_or(Json());
    const Json info =
        parseJson(identity("getAccountInfo", {{"idToken", account.value("idToken", "")}}).body)
            .value_or(Json());
    const Json users = info.value("users", Json::array());
    if (users.empty())
        throw std::runtime_error("the identity service gave no account");
    return std::stoll(users[0].value("createdAt", "0"));
}

void LocalBackend::launch() {
    start(m_startDate);
    if (m_deploymentFile.empty()) {
        // When the constructor throws, no destructor runs, so the process has to be ended here.
        stop();
        throw std::runtime_error("the backend did not start");
    }
    m_deployment = Deployment::load(m_deploymentFile);
    // Read only after start() has got its line from the backend. A key that isn't found becomes an
    // empty string.
    const auto keys = parseJson(readFile(dataFolder() / "server-keys.json").value_or(""));
    m_masterKey = JsonView(keys)["masterKey"].text().value_or("");
    m_databaseSecret = JsonView(keys)["databaseSecret"].text().value_or("");
}

LocalBackend::~LocalBackend() {
    stop();
}

// Draws nothing on white and reads the saved file back before its folder goes away. The result is
// empty if the picture could not be saved.
std::string LocalBackend::picture(int side) {
    const TemporaryFolder folder;
    const Path file = folder / "picture.png";
    const bool isSaved =
        Snapshot(DisplayList(), {0, 0, double(side), double(side)}, Color::white()).save(file);
    return isSaved ? readFile(file).value_or("") : "";
}

void LocalBackend::start(EpochMilliseconds now) {
    int output[2];
    // Close-on-exec keeps both ends out of the started program, except for the copy that dup2
    // makes as its standard output.
    if (pipe2(output, O_CLOEXEC) != 0)
        return;
    std::vector<std::string> arguments = {sourceTree() / "backend/start",
                                          "--data",
                                          dataFolder(),
                                          "--resources",
                                          Folders::standard().resources,
                                          "--country",
                                          m_country,
                                          "--now",
                                          std::to_string(now)};
    // Each limit becomes an argument pair, such as "--limit" and "guestPicturesPerHour=2".
    for (const auto& [name, value] : m_limits) {
        arguments.push_back("--limit");
        arguments.push_back(name + "=" + std::to_string(value));
    }
    m_process = spawn(std::move(arguments), output[1]);
    // While this process held a writing end, readLine() would never see the end of the pipe, and a
    // backend that died early would hang the test.
    close(output[1]);
    // Waits here until the backend prints its first line, which is the path of its deployment
    // file.
    m_deploymentFile = readLine(output[0]);
    close(output[0]);
}

// The psql session goes first, while its database is still up. Waiting for the backend to end
// matters to restart(), which starts the next one on the same data folder.
void LocalBackend::stop() {
    m_sql.reset();
    if (m_process > 0 && kill(m_process, SIGTERM) == 0)
        waitpid(m_process, nullptr, 0);
}

void LocalBackend::signIn(const std::string& openedUrl, const std::string& name) {
    postForm(openedUrl, {{"name", name}});
}

void LocalBackend::declineSignIn(const std::string& openedUrl) {
    postForm(openedUrl, {{"cancel", "yes"}});
}

// Moves the clock of the running server only. m_startDate stays, so a restart() goes back to the
// first date.
void LocalBackend::setDate(EpochMilliseconds now) {
    fetch({.method = "PUT",
           .url = joinUrl(m_deployment.country.locationUrl, "clock"),
           .headers = {{"Authorization", "Bearer " + m_masterKey},
                       {"Content-Type", "application/json"}},
           .body = toJsonText({{"now", now}})});
}

// Expects the sign-in to succeed: a reply without an objectId or a sessionToken throws here.
// signUp() hands back the reply itself, for a test of a refusal.
LocalBackend::Player LocalBackend::addPlayer(const std::string& name) {
    const Json fields = signInFields(name);
    const HttpResponse signedIn = requestAs("", "POST", "users", fields);
    const Json user = Json::parse(signedIn.body);
    const std::string uid = user.at("objectId");
    return {.pointer = {{"__type", "Pointer"}, {"className", "_User"}, {"objectId", uid}},
            .uid = uid,
            .username = fields.at("username"),
            .session = user.at("sessionToken")};
}

// Given fields replace those of the same name from signInFields(), so a test can also send a wrong
// username or authData.
HttpResponse LocalBackend::signUp(const std::string& name, const Json& fields) {
    Json user = signInFields(name);
    user.update(fields);
    return requestAs("", "POST", "users", user);
}

// Fetches a fresh token, asks the graph service whose it is, and builds the user from the id in
// the answer. The username is the MD5 of that id in hex, not the display name.
Json LocalBackend::signInFields(const std::string& name) {
    const std::string token = facebookTokenOf(name);
    const HttpResponse me = fetch({.url = joinUrl(m_deployment.facebook.graphUrl, "me"),
                                   .headers = {{"Authorization", "Bearer " + token}}});
    const Json id = Json::parse(me.body).at("id");
    const Json authData{{"facebook", {{"id", id}, {"access_token", token}}}};
    return {{"authData", authData},
            {"facebookId", id},
            {"providerId", "facebook.com"},
            {"displayName", name},
            {"username", md5Hex(id.get<std::string>())}};
}

// A reply without a `result`, such as an error, comes back as null.
Json LocalBackend::call(const std::string& function, const Json& parameters) {
    return request("POST", "functions/" + function, parameters).value("result", Json());
}

Json LocalBackend::callAs(const std::string& session, const std::string& function,
                          const Json& parameters) {
    const HttpResponse response = requestAs(session, "POST", "functions/" + function, parameters);
    return parseJson(response.body).value_or(Json()).value("result", Json());
}

// A null body is sent as no text at all, not as the word "null". The status of the answer is
// dropped, so a refusal is seen only in the JSON returned.
Json LocalBackend::request(const std::string& method, const std::string& path, const Json& body) {
    const Deployment::Backend& backend = m_deployment.backend;
    const HttpResponse response =
        fetch({.method = method,
               .url = backend.url + path,
               .headers = {{"X-Parse-Application-Id", backend.applicationId},
                           {"X-Parse-Master-Key", m_masterKey},
                           {"Content-Type", "application/json"}},
               .body = body.is_null() ? "" : toJsonText(body)});
    return Json::parse(response.body);
}

HttpResponse LocalBackend::requestAs(const std::string& session, const std::string& method,
                                     const std::string& path, const Json& body) {
    return fetch(parseRequest(session, method, path, body.is_null() ? "" : toJsonText(body)));
}

// Takes the body as text, so that it may be malformed JSON, and sends nothing, so that several
// requests can be gathered for fetchAll(). An empty session leaves its header out.
HttpRequest LocalBackend::parseRequest(const std::string& session, const std::string& method,
                                       const std::string& path, const std::string& body) const {
    const Deployment::Backend& backend = m_deployment.backend;
    HttpRequest request{.method = method,
                        .url = backend.url + path,
                        .headers = {{"X-Parse-Application-Id", backend.applicationId},
                                    {"X-Parse-REST-API-Key", backend.restKey},
                                    {"Content-Type", "application/json"}},
                        .body = body};
    if (!session.empty())
        request.headers.emplace_back("X-Parse-Session-Token", session);
    return request;
}

HttpResponse LocalBackend::upload(const std::string& session, const std::string& storagePath,
                                  const std::string& content) {
    std::string url = m_deployment.storage.url;
    // A path iterates over its parts, and each is encoded on its own. The slashes between them so
    // remain separators: "a b/c.png" adds "a%20b" and then "c.png".
    for (const Path& name : Path(storagePath))
        url = joinUrl(url, percentEncode(name.string()));
    HttpRequest request{.method = "PUT", .url = url, .body = content};
    if (!session.empty())
        request.headers.emplace_back("X-Parse-Session-Token", session);
    return fetch(request);
}

HttpResponse LocalBackend::identity(const std::string& operation, const Json& body) {
    const Deployment::Identity& identity = m_deployment.identity;
    return fetch(
        {.method = "POST",
         .url = withQuery(joinUrl(identity.url, "identitytoolkit/v3/relyingparty/" + operation),
                          {{"key", identity.apiKey}}),
         .headers = {{"Content-Type", "application/json"}},
         .body = toJsonText(body)});
}

// The token travels as a form-encoded string inside the JSON body, in `postBody`. A refused
// request throws at the first missing field; only federatedId may be absent, as it is for a guest.
LocalBackend::IdentityAccount LocalBackend::addIdentityAccount(const std::string& facebookName) {
    const HttpResponse response =
        facebookName.empty()
            ? identity("signupNewUser", Json::object())
            : identity("verifyAssertion",
                       {{"postBody", encodeQuery({{"access_token", facebookTokenOf(facebookName)},
                                                  {"providerId", "facebook.com"}})},
                        {"returnSecureToken", true}});
    const Json account = Json::parse(response.body);
    return {.localId = account.at("localId"),
            .idToken = account.at("idToken"),
            .refreshToken = account.at("refreshToken"),
            .federatedId = account.value("federatedId", "")};
}

HttpResponse LocalBackend::database(const std::string& method, const std::string& path,
                                    const Json& value, const std::string& auth) {
    std::string url = m_deployment.database.url + path + ".json";
    // Without `auth` the parameter is left out altogether, so the database sees a request from
    // nobody.
    if (!auth.empty())
        url = withQuery(url, {{"auth", auth}});
    // With any other method, such as GET or DELETE, `value` is ignored.
    const bool hasBody = method == "PUT" || method == "POST";
    HttpRequest request{.method = method, .url = url, .body = hasBody ? value.dump() : ""};
    // An update goes as a POST that says so.
    if (method == "POST")
        request.headers.emplace_back("X-HTTP-Method-Override", "PATCH");
    return fetch(request);
}

Json LocalBackend::databaseValue(const std::string& path) {
    return parseJson(database("GET", path, {}, m_databaseSecret).body).value_or(Json());
}

// Sets the expiry just after the epoch, long past. The rows stay, and so do tokens of any other
// kind, which sets this apart from revokeTokens(). The statement ends in AND because
// changeTokens() adds the account's condition.
void LocalBackend::expireIdTokens(const std::string& localId) {
    changeTokens(localId, "UPDATE identity_tokens SET expires_at = 1 WHERE kind = 'id' AND");
}

void LocalBackend::revokeTokens(const std::string& localId) {
    changeTokens(localId, "DELETE FROM identity_tokens WHERE");
}

// Completes the statement with the account, as in "DELETE FROM identity_tokens WHERE local_id =
// 'abc1'". The id is pasted between quotes, hence letters and digits only.
void LocalBackend::changeTokens(const std::string& localId, const std::string& statement) {
    if (!std::ranges::all_of(localId, [](unsigned char c) { return std::isalnum(c); }))
        throw std::invalid_argument("not an account id");
    runSql(statement + " local_id = '" + localId + "'");
}

namespace {

/// The cluster names the folder of its socket in the fifth line of its lock file.
std::string socketFolderOf(const Path& data) {
    std::istringstream lock(readFile(data / "database/postmaster.pid").value_or(""));
    std::string socketFolder;
    // Each getline replaces the line before, so the fifth is what remains.
    for (int line = 0; line < 5; ++line)
        std::getline(lock, socketFolder);
    return socketFolder;
}

// Takes the greatest path among the installed versions, so 16 goes before 15.
Path psqlProgram() {
    Path psql;
    for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql"))
        psql = std::max(psql, version.path() / "bin/psql");
    return psql;
}

} // namespace

// Starts a psql of its own for each call and waits for it, so the changes are made when this
// returns. What psql prints goes to the test's own output.
void LocalBackend::runSql(const std::string& statements) {
    const pid_t process = spawn({psqlProgram(), "--quiet", "--set", "ON_ERROR_STOP=1", "--host",
                                 socketFolderOf(dataFolder()), "--username", "virelle", "--dbname",
                                 "postgres", "--command", statements},
                                STDOUT_FILENO);
    int status = 0;
    waitpid(process, &status, 0);
    // A psql ended by a signal has no exit status, so that is checked first. A status other than 0
    // means that it failed, for instance on an SQL error or without a connection.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the statements could not be run");
}

/// A psql that reads its queries from a pipe and answers on another, each answer ended by a line
/// that no row holds.
struct LocalBackend::SqlSession {
    // Starts with a control character, so that no ordinary row can equal it.
    static constexpr char end[] = "\x01end of the answer";

    explicit SqlSession(const Path& data) {
        int queries[2];
        int answers[2];
        // Without close-on-exec psql would inherit the writing end of its own input and never see
        // it end, and the destructor would wait forever. Programs started later by spawn() would
        // hold it open too.
        if (pipe2(queries, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipes for psql");
        // These options leave bare rows, without headings, padding or a count: the columns 7 and
        // Ann come out as "7", a tab and "Ann".
        std::vector<std::string> arguments = {
            psqlProgram(),       "--quiet",  "--no-psqlrc", "--no-align",         "--tuples-only",
            "--field-separator", "\t",       "--host",      socketFolderOf(data), "--username",
            "virelle",           "--dbname", "postgres"};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        process = fork();
        if (process == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(queries[0], STDIN_FILENO);
            dup2(answers[1], STDOUT_FILENO);
            execv(argv[0], argv.data());
            _exit(1);
        }
        // The parent drops the two ends that psql uses. With answers[1] still open here, read() in
        // rows() would block instead of returning 0 once psql has ended.
        close(queries[0]);
        close(answers[1]);
        input = queries[1];
        output = answers[0];
    }

    // Closing its input is what makes psql quit, so it has to come before the wait.
    ~SqlSession() {
        close(input);
        close(output);
        waitpid(process, nullptr, 0);
    }

    // Sends one query and collects lines until the end line. The query comes without its
    // semicolon, which is added here. One that fails in SQL answers with no rows, as psql reports
    // the error elsewhere and goes on to the echo.
    std::vector<std::string> rows(const std::string& query) {
        const std::string text = query + ";\n\\echo '" + end + "'\n";
        // A pipe may take only part of a long text, so the rest is sent in further rounds.
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t wrote = write(input, text.data() + sent, text.size() - sent);
            if (wrote <= 0)
                throw std::runtime_error("psql has ended");
            sent += std::size_t(wrote);
        }
        std::vector<std::string> lines;
        for (;;) {
            // One read may bring several lines or only part of one. Whole lines are taken from the
            // front of `received`, and more is read only when no newline is left in it.
            const auto newline = received.find('\n');
            if (newline != std::string::npos) {
                std::string line = received.substr(0, newline);
                received.erase(0, newline + 1);
                if (line == end)
                    return lines;
                lines.push_back(std::move(line));
                continue;
            }
            char buffer[65536];
            const ssize_t got = read(output, buffer, sizeof buffer);
            if (got <= 0)
                throw std::runtime_error("psql has ended");
            received.append(buffer, std::size_t(got));
        }
    }

    pid_t process = 0;
    int input = -1;
    int output = -1;
    // Bytes that psql has sent and that rows() has not yet cut into lines.
    std::string received;
};

// The session starts with the first query and serves the later ones. stop() drops it, so the first
// query after a restart() opens a new one to the new database process.
std::vector<std::string> LocalBackend::sqlRows(const std::string& query) {
    if (!m_sql)
        m_sql = std::make_unique<SqlSession>(dataFolder());
    return m_sql->rows(query);
}

// Turns the network's callback into a plain return value. There is no time limit here: the loop
// ends only when the callback has been called.
HttpResponse LocalBackend::fetch(const HttpRequest& request) {
    Scope scope;
    std::optional<HttpResponse> response;
    m_network.request(request, scope, [&](const HttpResponse& answer) { response = answer; });
    for (m_network.pump(); !response; m_network.pump())
        std::this_thread::sleep_for(5ms);
    return *response;
}

std::vector<HttpResponse> LocalBackend::fetchAll(const std::vector<HttpRequest>& requests) {
    Scope scope;
    // Sized before the first request, since each callback writes to its own place by index. That
    // keeps the answers in the order of the requests, whichever comes first.
    std::vector<std::optional<HttpResponse>> responses(requests.size());
    for (std::size_t at = 0; at < requests.size(); ++at) {
        m_network.request(requests[at], scope,
                          [&responses, at](const HttpResponse& answer) { responses[at] = answer; });
    }
    const auto isAnswered = [](const std::optional<HttpResponse>& response) {
        return response.has_value();
    };
    // An empty list counts as answered and returns after one pump.
    for (m_network.pump(); !std::ranges::all_of(responses, isAnswered); m_network.pump())
        std::this_thread::sleep_for(5ms);
    std::vector<HttpResponse> answers;
    for (std::optional<HttpResponse>& response : responses)
        answers.push_back(std::move(*response));
    return answers;
}

HttpResponse LocalBackend::postForm(const std::string& url, const NameValuePairs& fields) {
    return fetch({.method = "POST",
                  .url = url,
                  .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                  .body = encodeQuery(fields)});
}

// Plays the app in an OAuth code flow. A loopback server takes the redirect, signIn() fills in the
// form as the player would, and the code that arrives is exchanged for the token.
std::string LocalBackend::facebookTokenOf(const std::string& name) {
    const Deployment::OAuthClient& client = m_deployment.facebook.client;
    LoopbackServer app;
    signIn(withQuery(client.authorizationUrl, {{"redirect_uri", app.url()},
                                               {"state", "state"},
                                               {"code_challenge", challenge},
                                               {"code_challenge_method", "S256"}}),
           name);
    // The first request to the loopback server is the redirect with the code; at(0) throws if none
    // came.
    const std::string code = queryValue(app.requests().at(0).query, "code");
    // The exchange has to repeat the redirect address and show the verifier whose digest went
    // along as the challenge.
    const HttpResponse tokens =
        postForm(client.tokenUrl,
                 {{"code", code}, {"code_verifier", verifier}, {"redirect_uri", app.url()}});
    return Json::parse(tokens.body).at("access_token");
}

} // namespace virelle::test
