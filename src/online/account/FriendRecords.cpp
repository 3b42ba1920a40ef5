/*
 * Turns a Facebook or Google friend list into Friend entries, requests the song records of each,
 * and saves every reply under the friend's provider id. The requests run side by side and share
 * one counter; the reply that brings it to zero has the player's ranking rebuilt. An empty list
 * sends nothing and leaves the ranking alone.
 */
#include "online/account/FriendRecords.h"

#include "online/account/User.h"
#include "online/backend/ParseClient.h"

#include <nlohmann/json.hpp>

namespace virelle {

FriendRecords::FriendRecords(const BackendContext& context, FacebookV4Manager& facebook)
    : m_context(context), m_facebook(facebook) {}

void FriendRecords::refresh() {
    m_facebook.getFriendList(*this, [this](const auto& people) {
        if (!people)
            return;
        std::vector<Friend> friends;
        for (const FacebookPerson& person : *people)
            friends.push_back({.facebookId = person.id, .name = person.name});
        fetchAndRank(friends);
    });
}

void FriendRecords::refreshGoogleFriends(const std::vector<GooglePlayer>& players) {
    std::vector<Friend> friends;
    for (const GooglePlayer& player : players)
        friends.push_back({.name = player.alias, .googleId = player.playerID});
    fetchAndRank(friends);
}

void FriendRecords::fetchAndRank(const std::vector<Friend>& friends) {
    // Set to the full count before the first request, so that an early reply cannot bring it to
    // zero while others are still to be sent.
    const auto remaining = std::make_shared<std::size_t>(friends.size());
    for (const Friend& person : friends) {
        fetchRecordsOf(person, [this, remaining] {
            if (--*remaining == 0)
                m_context.user.buildUserRankBySong();
        });
    }
}

// Calls onDone after a failed reply too, since the count in fetchAndRank would otherwise never
// reach zero. The friend must have one of the two ids: value() throws when both are absent.
void FriendRecords::fetchRecordsOf(const Friend& person, Action onDone) {
    const std::string id = person.facebookId ? *person.facebookId : person.googleId.value();
    Json parameters;
    parameters["user"]["$inQuery"] = {
        {"where", {{person.facebookId ? "facebookId" : "googleId", id}}}, {"className", "_User"}};
    const auto keep = [this, id, person, onDone](JsonView result) {
        Friend& entry = m_context.user.friendData[id];
        // The new person carries a current name but no records, so the old records are lifted out
        // as the entry is replaced. They return when the reply is not an array; an empty array
        // does replace them.
        ScoresBySong saved = std::exchange(entry, person).records;
        entry.records = result.isArray() ? readSongRecords(result) : std::move(saved);
        m_context.user.saveFriendData();
        onDone();
    };
    m_context.client.doInCloud("getSongRecordByFederatedId", parameters, *this, keep);
}

} // namespace virelle
