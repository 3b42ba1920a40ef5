#include "online/social/FacebookManager.h"

#include "engine/io/Json.h"
#include "engine/io/Text.h"
#include "engine/system/Deployment.h"
#include "plugins/credentials/CredentialStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace virelle {

namespace {

constexpr char requestMe[] = "requestMe";
constexpr char requestFriends[] = "requestFriends";
constexpr char requestInvitableFriends[] = "requestInvitableFriends";

} // namespace

FacebookManager::FacebookManager(FacebookPlugin& plugin, CredentialStore& credentials,
                                 const Deployment& deployment, const Settings& settings)
    : m_plugin(plugin), m_credentials(credentials), m_deployment(deployment), m_settings(settings) {
    m_plugin.sessionChanged.connect(*this, [this](auto phase) { onSession(phase); });
    m_plugin.dialogEnded.connect(*this, [this](bool wasShown) {
        std::exchange(m_onDialog, {})({.didComplete = wasShown, .isError = !wasShown});
    });
    m_plugin.requestAnswered.connect(*this,
                                     [this](const auto& event) { onRequestAnswered(event); });
}

void FacebookManager::login(const Owner& owner, Action onSuccess, Action onFail) {
    m_onSuccess = {owner, std::move(onSuccess)};
    m_onFail = {owner, std::move(onFail)};
    if (const auto token = m_credentials.load(savedTokenName))
        m_plugin.loginWithToken(*token);
    else
        m_plugin.login({"publish_actions", "email", "user_friends"});
}

void FacebookManager::getMyInfo(const Owner& owner, OnRequest onAnswer) {
    send(requestMe, "me", owner, std::move(onAnswer));
}

void FacebookManager::getFriendList(const Owner& owner, OnRequest onAnswer) {
    send(requestFriends, "me/friends", owner, std::move(onAnswer));
}

void FacebookManager::getInvitableFriendList(const Owner& owner, OnRequest onAnswer) {
    send(requestInvitableFriends, "me/invitable_friends", owner, std::move(onAnswer));
}

void FacebookManager::postToWall(const WallPost& post, const Owner& owner, OnDialog onAnswer) {
    NameValuePairs fields{{"to", post.to},
                          {"caption", post.caption},
                          {"name", post.name},
                          {"description", post.description},
                          {"link", m_deployment.links.storePage}};
    if (!post.picture.empty())
        fields.emplace_back("picture", post.picture);
    showDialog(FacebookPlugin::DialogKind::Link, fields, owner, std::move(onAnswer));
}

void FacebookManager::postToMyWall(const MyWallPost& post, const Owner& owner, OnDialog onAnswer) {
    const std::string link = post.link.empty() ? m_deployment.links.storePage : post.link;
    showDialog(FacebookPlugin::DialogKind::Link,
               {{"name", post.name}, {"link", link}, {"description", post.description}}, owner,
               std::move(onAnswer));
}

void FacebookManager::requestHelp(const AppRequest& request, const Owner& owner,
                                  OnDialog onAnswer) {
    showDialog(FacebookPlugin::DialogKind::Requests,
               {{"title", request.title},
                {"action_type", "askfor"},
                {"message", request.message},
                {"object_id", m_settings.objectIds[request.type]},
                {"data", request.data}},
               owner, std::move(onAnswer));
}

void FacebookManager::sendHelp(const AppRequest& request, const Owner& owner, OnDialog onAnswer) {
    showDialog(FacebookPlugin::DialogKind::Requests,
               {{"to", join(request.friendList, ",")},
                {"title", request.title},
                {"action_type", "send"},
                {"message", request.message},
                {"object_id", m_settings.objectIds[request.type]},
                {"data", request.data}},
               owner, std::move(onAnswer));
}

void FacebookManager::invitePlay(const Owner& owner, OnDialog onAnswer) {
    showDialog(FacebookPlugin::DialogKind::Requests,
               {{"title", "Invite your friends"},
                {"filters", "app_non_users"},
                {"message", "Come play Violin: Virelle!"}},
               owner, std::move(onAnswer));
}

void FacebookManager::logout(const Owner& owner, Action onLoggedOut) {
    m_onLoggedOut = {owner, std::move(onLoggedOut)};
    m_isLoggingOut = true;
    m_plugin.logout();
}

void FacebookManager::send(const std::string& tag, const std::string& graphPath, const Owner& owner,
                           OnRequest onAnswer) {
    m_pending.push_back(tag);
    m_onAnswer[tag] = {owner, std::move(onAnswer)};
    m_plugin.request(graphPath);
}

void FacebookManager::showDialog(FacebookPlugin::DialogKind kind, const NameValuePairs& fields,
                                 const Owner& owner, OnDialog onAnswer) {
    m_onDialog = {owner, std::move(onAnswer)};
    m_plugin.showDialog(kind, fields);
}

void FacebookManager::onSession(FacebookPlugin::SessionPhase phase) {
    switch (phase) {
    case FacebookPlugin::SessionPhase::Login:
        if (const auto token = m_plugin.getCurrentAccessToken(); token && !token->empty())
            m_credentials.save(savedTokenName, *token);
        return std::exchange(m_onSuccess, {})();
    case FacebookPlugin::SessionPhase::LoginFailed:
        return std::exchange(m_onFail, {})();
    case FacebookPlugin::SessionPhase::Logout:
        if (!std::exchange(m_isLoggingOut, false))
            return;
        m_credentials.erase(savedTokenName);
        std::exchange(m_onLoggedOut, {})();
    }
}

void FacebookManager::onRequestAnswered(const FacebookPlugin::RequestEvent& event) {
    const auto reply = parseJson(event.response);
    const JsonView view(reply);
    if (!reply || view["error"].isPresent() || m_pending.empty())
        return;
    const auto isPending = [this](const std::string& tag) {
        return std::ranges::find(m_pending, tag) != m_pending.end();
    };
    std::string tag = m_pending.front();
    if (isPending(requestMe) && view["id"].isPresent() && view["name"].isPresent())
        tag = requestMe;
    else if (isPending(requestFriends) && view["data"].isPresent())
        tag = requestFriends;
    m_pending.erase(std::ranges::find(m_pending, tag));
    const auto answer = std::exchange(m_onAnswer[tag], {});
    answer({.success = !event.isError, .reply = event.response, .tag = tag});
}

} // namespace virelle
