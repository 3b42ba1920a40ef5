#include "online/social/FacebookV4Manager.h"

#include "core/Core.h"
#include "core/ErrorGuard.h"
#include "engine/Platform.h"
#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace virelle {

namespace {

using DialogKind = FacebookPlugin::DialogKind;
using SessionPhase = FacebookPlugin::SessionPhase;

constexpr char invitation[] = "Come play Violin: Virelle!";

std::optional<FacebookPerson> readPerson(JsonView json) {
    const auto id = json["id"].text();
    if (!id)
        return std::nullopt;
    return FacebookPerson{*id, json["name"].text().value_or("")};
}

std::optional<std::vector<FacebookPerson>> readPeople(JsonView reply) {
    if (!reply["data"].isArray())
        return std::nullopt;
    std::vector<FacebookPerson> people;
    for (const JsonView entry : reply["data"].items()) {
        if (const auto person = readPerson(entry))
            people.push_back(*person);
    }
    return people;
}

} // namespace

FacebookV4Manager::FacebookV4Manager(Core& core, FacebookPlugin& plugin)
    : m_core(core), m_plugin(plugin) {
    plugin.sessionChanged.connect(*this, [this](SessionPhase phase) { onSession(phase); });
    plugin.requestAnswered.connect(*this, [this](const auto& event) { onRequestAnswered(event); });
    plugin.dialogEnded.connect(*this,
                               [this](bool wasShown) { std::exchange(m_onDialog, {})(wasShown); });
}

void FacebookV4Manager::login(const Owner& owner, OnToken onToken) {
    guarded(__func__, [&] {
        m_onLogin = {owner, onToken};
        if (!m_plugin.isActive())
            onSession(SessionPhase::LoginFailed);
        else if (m_plugin.getCurrentAccessToken())
            onSession(SessionPhase::Login);
        else
            m_plugin.login({"publish_actions", "user_friends"});
    });
}

void FacebookV4Manager::logout(const Owner& owner, Action onLoggedOut) {
    m_onLogout = {owner, std::move(onLoggedOut)};
    guarded(__func__, [&] { m_plugin.logout(); });
}

std::optional<std::string> FacebookV4Manager::getCurrentAccessToken() const {
    return m_plugin.isActive() ? m_plugin.getCurrentAccessToken() : std::nullopt;
}

void FacebookV4Manager::getMyInfo(const Owner& owner, OnPerson onMe) {
    const OnReply onReply(owner, [onMe](JsonView reply) { onMe(readPerson(reply)); });
    guarded(__func__, [&] { send(Request::Me, "me", onReply); });
}

void FacebookV4Manager::getFriendList(const Owner& owner, OnPeople onFriends) {
    const OnReply onReply(owner, [onFriends](JsonView reply) { onFriends(readPeople(reply)); });
    guarded(__func__, [&] { send(Request::Friends, "me/friends", onReply); });
}

void FacebookV4Manager::getInvitableFriendList(const Owner& owner, OnPeople onFriends) {
    const OnReply onReply(owner, [onFriends](JsonView reply) { onFriends(readPeople(reply)); });
    guarded(__func__, [&] { send(Request::InvitableFriends, "me/invitable_friends", onReply); });
}

void FacebookV4Manager::invitePlay() {
    invitePlay(*this, {});
}

void FacebookV4Manager::invitePlay(const Owner& owner, OnDialog onEnded) {
    const NameValuePairs fields{
        {"title", "Invite your friends"}, {"filter", "APP_NON_USERS"}, {"message", invitation}};
    guarded(__func__, [&] { showDialog(DialogKind::Requests, fields, {owner, onEnded}); });
}

void FacebookV4Manager::postToMyWall(const Post& post) {
    postToMyWall(post, *this, {});
}

void FacebookV4Manager::postToMyWall(const Post& post, const Owner& owner, OnDialog onEnded) {
    const Deployment& deployment = m_core.platform.deployment;
    const NameValuePairs fields{
        {"name", post.name},
        {"link", post.link.empty() ? deployment.links.socialPage : post.link},
        {"description", post.description},
        {"picture", post.picture.empty() ? deployment.facebook.rankPictureUrl : post.picture}};
    guarded(__func__, [&] { showDialog(DialogKind::Link, fields, {owner, onEnded}); });
}

void FacebookV4Manager::showAppInviteDialog() {
    guarded(__func__, [&] { showDialog(DialogKind::AppInvite, {{"message", invitation}}, {}); });
}

void FacebookV4Manager::guarded(const char* operation, const Action& action) {
    m_core.guard.run("Facebook V4", operation, action);
}

void FacebookV4Manager::send(Request request, const std::string& graphPath, OnReply onReply) {
    if (!m_plugin.isActive())
        return onReply({});
    m_pending.push_back(request);
    m_onReply[request] = std::move(onReply);
    m_plugin.request(graphPath);
}

void FacebookV4Manager::showDialog(DialogKind kind, const NameValuePairs& fields,
                                   Callback<bool> onEnded) {
    if (!m_plugin.isActive())
        return onEnded(false);
    m_onDialog = std::move(onEnded);
    m_plugin.showDialog(kind, fields);
}

void FacebookV4Manager::onSession(SessionPhase phase) {
    if (phase == SessionPhase::Logout)
        std::exchange(m_onLogout, {})();
    else
        std::exchange(m_onLogin,
                      {})(phase == SessionPhase::Login ? getCurrentAccessToken() : std::nullopt);
}

void FacebookV4Manager::onRequestAnswered(const FacebookPlugin::RequestEvent& event) {
    const auto json = parseJson(event.response);
    const JsonView reply(json);
    if (!json || reply["error"].isPresent() || m_pending.empty())
        return;
    const Request request = requestAnsweredBy(reply);
    m_pending.erase(std::ranges::find(m_pending, request));
    std::exchange(m_onReply[request], {})(event.isError ? JsonView() : reply);
}

FacebookV4Manager::Request FacebookV4Manager::requestAnsweredBy(JsonView reply) const {
    const auto isPending = [this](Request request) {
        return std::ranges::count(m_pending, request) > 0;
    };
    if (isPending(Request::Me) && reply["id"].isPresent() && reply["name"].isPresent())
        return Request::Me;
    if (isPending(Request::Friends) && reply["data"].isPresent())
        return Request::Friends;
    return m_pending.front();
}

} // namespace virelle
