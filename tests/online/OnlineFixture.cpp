/*
 * Sets up the app with its services at a scripted server and gives tests the means to script
 * replies, read back what was sent and run until the network is quiet. answer() and calls() share
 * one path prefix, so a function is scripted and inspected by the same name.
 */
#include "online/OnlineFixture.h"

#include "core/ErrorGuard.h"
#include "engine/scene/SceneAdapter.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Session.h"
#include "support/Frames.h"

namespace virelle::test {

OnlineFixture::OnlineFixture(const TestPlatform::Adjust& adjust)
    : TestUi([this, &adjust](PlatformOptions& options) {
          // The server comes from the first base class, so it already exists while TestUi is being
          // built.
          options.deployment = deploymentAt(server.url());
          if (adjust)
              adjust(options);
      }) {
    ui.textureManager.loadAtlas(TextureManager::appAtlases.front());
    scenes().define("Blank", [] { return std::make_unique<Scene>(); });
    scenes().openScene("Blank");
    core.guard.hideActivityIndicator.connect(*this, [] { ADD_FAILURE() << "an operation threw"; });
}

void OnlineFixture::answer(const std::string& function, const Json& result) {
    serve("/parse/functions/" + function, {{"result", result}});
}

void OnlineFixture::serve(const std::string& path, const Json& body) {
    server.on(path, {.body = body.dump()});
}

std::vector<Json> OnlineFixture::calls(const std::string& function) const {
    std::vector<Json> parameters;
    // A body that does not parse, such as an empty one, becomes null, so the call is still
    // counted.
    for (const auto& request : requestsTo("/parse/functions/" + function))
        parameters.push_back(parseJson(request.body).value_or(Json()));
    return parameters;
}

std::vector<LoopbackServer::Request> OnlineFixture::requestsTo(const std::string& path) const {
    auto requests = server.requests();
    std::erase_if(requests, [&](const auto& request) { return request.path != path; });
    return requests;
}

void OnlineFixture::settle() {
    // A reply handled during the frames may send a further request, so one pass is not enough.
    do {
        platform.finishRequests();
        runFrames(500ms);
    } while (!platform.network.isIdle());
}

void OnlineFixture::signIn(Provider provider) {
    online.parseClient.session().start("r:me");
    user.userData.uid = "me";
    user.userData.providerId = provider;
    (provider == Provider::Facebook ? user.userData.facebookId : user.userData.googleId) = "42";
}

User OnlineFixture::stored() {
    // A second User reads the saved data; `user` would only show what is in memory.
    User loaded(core, online.parseClient.session());
    loaded.load();
    return loaded;
}

bool OnlineFixture::shows(const std::string& text) {
    return ErrorGuard::attempt([&] { boundsOfText(text); });
}

} // namespace virelle::test
