#pragma once

#include "online/backend/BackendContext.h"
#include "online/social/FacebookV4Manager.h"

namespace virelle {

/// Fetches the song records of a Facebook user's friends, and ranks the player among them.
class FriendRecords : Owner {
public:
    FriendRecords(const BackendContext& context, FacebookV4Manager& facebook);

    /// Whatever fails leaves the saved entries as they are.
    void refresh();

private:
    void fetchRecordsOf(const FacebookPerson& person, Action onDone);

    BackendContext m_context;
    FacebookV4Manager& m_facebook;
};

} // namespace virelle
