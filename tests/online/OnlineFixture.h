#pragma once

#include "engine/io/Json.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "support/LoopbackServer.h"
#include "support/TestUi.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace virelle::test {

struct ScriptedServer {
    LoopbackServer server;
};

/// The online layer in a blank scene, with every service at one scripted server.
struct OnlineFixture : ScriptedServer, TestUi, Owner {
    explicit OnlineFixture(const TestPlatform::Adjust& adjust = {});

    /// Scripts a cloud function's `result`.
    void answer(const std::string& function, const Json& result);
    /// Scripts the body of any path.
    void serve(const std::string& path, const Json& body);
    /// The parameters of each call of a cloud function so far.
    std::vector<Json> calls(const std::string& function) const;
    std::vector<LoopbackServer::Request> requestsTo(const std::string& path) const;
    /// Runs until every request, and every request that follows from one, has been answered.
    void settle();
    /// With a session, as a sign-in leaves the player.
    void signIn(Provider provider = Provider::Google);
    /// What the next start would load.
    User stored();
    static bool shows(const std::string& text);

    Online online{core, ui};
    User& user = online.user;
    ParseCloud& cloud = online.parseCloud;
};

struct OnlineTest : ::testing::Test, OnlineFixture {
    using OnlineFixture::OnlineFixture;
};

} // namespace virelle::test
