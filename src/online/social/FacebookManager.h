#pragma once

#include "engine/base/Callback.h"
#include "plugins/social/FacebookPlugin.h"

#include <map>

namespace virelle {

class CredentialStore;
struct Deployment;

/// An older way to the social network: sign-in that resumes a saved token, the profile and
/// friends requests, posts and app requests. Like the live wrapper it matches the plug-in's replies
/// to the requests, since the plug-in does not say which one a reply answers.
class FacebookManager : Owner {
public:
    /// What a graph request got: the reply's JSON text, or the error's.
    struct RequestAnswer {
        bool success = false;
        std::string reply;
        std::string tag;
    };
    struct DialogAnswer {
        std::string response;
        bool didComplete = false;
        bool isError = false;
    };
    using OnRequest = std::function<void(const RequestAnswer&)>;
    using OnDialog = std::function<void(const DialogAnswer&)>;

    struct WallPost {
        std::string to;
        std::string caption;
        std::string name;
        std::string description;
        std::string picture;
    };
    struct MyWallPost {
        std::string name;
        /// The store page when empty.
        std::string link;
        std::string description;
    };
    struct AppRequest {
        std::string title;
        std::string message;
        /// "help", "ticket" or "hint", which names the object asked for or sent.
        std::string type;
        std::string data;
        /// Social-network ids, for a request that sends.
        std::vector<std::string> friendList;
    };
    struct Settings {
        /// By request type.
        std::map<std::string, std::string> objectIds;
    };

    /// The token of the last sign-in, in the credential storage.
    static constexpr char savedTokenName[] = "facebook.savedToken";

    FacebookManager(FacebookPlugin& plugin, CredentialStore& credentials,
                    const Deployment& deployment, const Settings& settings = {});

    void login(const Owner& owner, Action onSuccess, Action onFail);
    void getMyInfo(const Owner& owner, OnRequest onAnswer);
    void getFriendList(const Owner& owner, OnRequest onAnswer);
    void getInvitableFriendList(const Owner& owner, OnRequest onAnswer);
    void postToWall(const WallPost& post, const Owner& owner, OnDialog onAnswer);
    void postToMyWall(const MyWallPost& post, const Owner& owner, OnDialog onAnswer);
    void requestHelp(const AppRequest& request, const Owner& owner, OnDialog onAnswer);
    void sendHelp(const AppRequest& request, const Owner& owner, OnDialog onAnswer);
    void invitePlay(const Owner& owner, OnDialog onAnswer);
    bool sessionValid() const { return true; }
    /// Forgets the saved token once the plug-in says the session is over.
    void logout(const Owner& owner, Action onLoggedOut);

private:
    void send(const std::string& tag, const std::string& graphPath, const Owner& owner,
              OnRequest onAnswer);
    void showDialog(FacebookPlugin::DialogKind kind, const NameValuePairs& fields,
                    const Owner& owner, OnDialog onAnswer);
    void onSession(FacebookPlugin::SessionPhase phase);
    void onRequestAnswered(const FacebookPlugin::RequestEvent& event);

    FacebookPlugin& m_plugin;
    CredentialStore& m_credentials;
    const Deployment& m_deployment;
    Settings m_settings;
    Callback<> m_onSuccess;
    Callback<> m_onFail;
    /// Oldest first.
    std::vector<std::string> m_pending;
    std::map<std::string, Callback<const RequestAnswer&>> m_onAnswer;
    Callback<const DialogAnswer&> m_onDialog;
    Callback<> m_onLoggedOut;
    bool m_isLoggingOut = false;
};

} // namespace virelle
