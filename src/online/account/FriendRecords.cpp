#include "online/account/FriendRecords.h"

#include "online/account/User.h"
#include "online/backend/ParseClient.h"

#include <nlohmann/json.hpp>

namespace virelle {

FriendRecords::FriendRecords(const BackendContext& context, FacebookV4Manager& facebook)
    : m_context(context), m_facebook(facebook) {}

void FriendRecords::refresh() {
    m_facebook.getFriendList(*this, [this](const auto& friends) {
        if (!friends)
            return;
        const auto remaining = std::make_shared<std::size_t>(friends->size());
        for (const FacebookPerson& person : *friends) {
            fetchRecordsOf(person, [this, remaining] {
                if (--*remaining == 0)
                    m_context.user.buildUserRankBySong();
            });
        }
    });
}

void FriendRecords::fetchRecordsOf(const FacebookPerson& person, Action onDone) {
    Json parameters;
    parameters["user"]["$inQuery"] = {{"where", {{"facebookId", person.id}}},
                                      {"className", "_User"}};
    m_context.client.doInCloud("getSongRecordByFederatedId", parameters, *this,
                               [this, person, onDone](JsonView result) {
                                   Friend& entry = m_context.user.friendData[person.id];
                                   entry.facebookId = person.id;
                                   entry.name = person.name;
                                   if (result.isArray())
                                       entry.records = readSongRecords(result);
                                   m_context.user.saveFriendData();
                                   onDone();
                               });
}

} // namespace virelle
