#pragma once

#include "engine/base/Callback.h"
#include "plugins/social/FacebookPlugin.h"

#include <map>

namespace virelle {

class Core;
class JsonView;

struct FacebookPerson {
    std::string id;
    std::string name;
};

/// The app's only way to the social network. The plug-in does not say which request a reply
/// belongs to, so this keeps the callbacks and matches the replies to them. Of each kind of call
/// only the latest callback is kept.
class FacebookV4Manager : Owner {
public:
    /// Each of these gets nothing after a failure.
    using OnToken = std::function<void(const std::optional<std::string>&)>;
    using OnPerson = std::function<void(const std::optional<FacebookPerson>&)>;
    using OnPeople = std::function<void(const std::optional<std::vector<FacebookPerson>>&)>;
    using OnDialog = std::function<void(bool wasShown)>;

    /// A link or a picture that is left out is the deployment's.
    struct Post {
        std::string name;
        std::string link;
        std::string description;
        std::string picture;
    };

    FacebookV4Manager(Core& core, FacebookPlugin& plugin);

    void login(const Owner& owner, OnToken onToken);
    void logout(const Owner& owner, Action onLoggedOut);
    std::optional<std::string> getCurrentAccessToken() const;

    void getMyInfo(const Owner& owner, OnPerson onMe);
    void getFriendList(const Owner& owner, OnPeople onFriends);
    void getInvitableFriendList(const Owner& owner, OnPeople onFriends);

    void invitePlay();
    void invitePlay(const Owner& owner, OnDialog onEnded);
    void postToMyWall(const Post& post);
    void postToMyWall(const Post& post, const Owner& owner, OnDialog onEnded);
    void showAppInviteDialog();

private:
    enum class Request { Me, Friends, InvitableFriends };
    /// Gets an absent reply after a failure.
    using OnReply = Callback<JsonView>;

    void guarded(const char* operation, const Action& action);
    void send(Request request, const std::string& graphPath, OnReply onReply);
    void showDialog(FacebookPlugin::DialogKind kind, const NameValuePairs& fields,
                    Callback<bool> onEnded);
    void onSession(FacebookPlugin::SessionPhase phase);
    void onRequestAnswered(const FacebookPlugin::RequestEvent& event);
    Request requestAnsweredBy(JsonView reply) const;

    Core& m_core;
    FacebookPlugin& m_plugin;
    /// Oldest first.
    std::vector<Request> m_pending;
    std::map<Request, OnReply> m_onReply;
    Callback<const std::optional<std::string>&> m_onLogin;
    Callback<> m_onLogout;
    Callback<bool> m_onDialog;
};

} // namespace virelle
