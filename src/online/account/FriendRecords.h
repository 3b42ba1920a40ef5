#pragma once

#include "online/backend/BackendContext.h"
#include "online/social/FacebookV4Manager.h"

namespace virelle {

struct Friend;

/// An entry of a Google friend list.
struct GooglePlayer {
    std::string playerID;
    std::string alias;
};

/// Fetches the song records of the player's friends, and ranks the player among them. Whatever
/// fails leaves the saved entries as they are.
class FriendRecords : Owner {
public:
    FriendRecords(const BackendContext& context, FacebookV4Manager& facebook);

    /// Asks Facebook who the friends are.
    void refresh();
    void refreshGoogleFriends(const std::vector<GooglePlayer>& players);

private:
    void fetchAndRank(const std::vector<Friend>& friends);
    void fetchRecordsOf(const Friend& person, Action onDone);

    BackendContext m_context;
    FacebookV4Manager& m_facebook;
};

} // namespace virelle
