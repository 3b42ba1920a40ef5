#pragma once

#include "engine/base/Callback.h"
#include "online/backend/BackendContext.h"

namespace virelle {

class Experience;
class JsonView;
class SongRecords;

/// Brings a signed-in player's record in step with the backend's view of the account.
class AccountSync : Owner {
public:
    AccountSync(const BackendContext& context, Experience& experience, SongRecords& songRecords);

    /// The callback does not run when that fails.
    void getAllUserInfo(Callback<> onSynced = {});
    /// Makes the device's present country the record's, once it is known.
    void updateUserCountryCode();

private:
    void applyServerUser(JsonView serverUser);
    void reconcileExperience(const Callback<>& onSynced);

    BackendContext m_context;
    Experience& m_experience;
    SongRecords& m_songRecords;
};

} // namespace virelle
