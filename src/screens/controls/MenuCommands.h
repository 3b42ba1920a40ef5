#pragma once

namespace virelle {

enum class MenuAction;
struct Services;

/// The menu actions that are the same wherever they are chosen, and so need no host.
class MenuCommands {
public:
    explicit MenuCommands(Services& services) : m_services(services) {}

    /// False for an action that opens an address which the deployment does not name.
    bool isAvailable(MenuAction action) const;
    /// False for an action that is the host's to perform.
    bool perform(MenuAction action) const;

private:
    void enterDailyChallenge() const;
    void rateNReviewApp() const;
    void sendFeedback() const;
    void likeFacebook() const;
    void joinTester() const;

    Services& m_services;
};

} // namespace virelle
