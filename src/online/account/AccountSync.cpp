/*
 * Merges the backend's view of an account into the local record. In one reply the song records are
 * applied first, then the user fields, and last the experience totals are compared; when they
 * differ, an exchange through Experience follows. The country can also travel the other way: the
 * device's present one is stored locally and then reported for a signed-in player.
 */
#include "online/account/AccountSync.h"

#include "core/score/Levels.h"
#include "online/account/Experience.h"
#include "online/account/SongRecords.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Wire.h"
#include "ui/dialog/Dialog.h"

namespace virelle {

AccountSync::AccountSync(const BackendContext& context, Experience& experience,
                         SongRecords& songRecords)
    : m_context(context), m_experience(experience), m_songRecords(songRecords) {}

void AccountSync::getAllUserInfo(Callback<> onSynced) {
    if (!m_context.user.isSignedInUser())
        return;
    const std::string uid = *m_context.user.getUid();
    m_context.client.doInCloud(
        "getAllUserInfo", {{"uid", uid}}, *this, [this, uid, onSynced](JsonView result) {
            m_context.dialog.hideActivityIndicator();
            // The uid that was sent is compared with the present one, because the player may have
            // signed out or changed accounts while the request was under way.
            if (!result["user"].isObject() || uid != m_context.user.getUid())
                return;
            m_songRecords.applyServerRecords(readSongRecords(result["records"]));
            applyServerUser(result["user"]);
            // A missing total reads as 0, so a player with 500 local points goes on to
            // reconcileExperience, while one with 0 is already in step.
            if (result["user"]["exp"].integer().value_or(0) == m_context.user.getExp())
                onSynced();
            else
                reconcileExperience(onSynced);
        });
}

void AccountSync::applyServerUser(JsonView serverUser) {
    const UserData server = UserData::fromJson(serverUser);
    UserData& record = m_context.user.userData;
    // A later claim whose report was lost must not become claimable again.
    if (server.songIdRewarded && server.timeRewarded >= record.timeRewarded) {
        record.timeRewarded = server.timeRewarded;
        record.songIdRewarded = server.songIdRewarded;
    }
    if (!server.displayName.empty())
        record.displayName = server.displayName;
    // The pair is taken only whole, so that a code never stands beside another country's name.
    if (server.countryCode && server.countryName) {
        record.countryCode = server.countryCode;
        record.countryName = server.countryName;
    } else {
        updateUserCountryCode();
    }
    // Needed although updateUserCountryCode saves too, since that returns early when the device's
    // country is unknown or unchanged.
    m_context.user.saveUserData();
}

// Sends an amount of 0, which adds nothing but brings back the backend's total. With 500 here and
// 300 there, Experience then sends the missing 200; with 800 there, the local total becomes 800.
void AccountSync::reconcileExperience(const Callback<>& onSynced) {
    // Read before the exchange, which may have raised the total by the time onReply runs.
    const int levelBefore = getUserLevel(m_context.user.getExp()).level;
    const auto onReply = [this, levelBefore, onSynced](bool) {
        if (getUserLevel(m_context.user.getExp()).level > levelBefore)
            m_context.user.buildUserRankBySong();
        onSynced();
    };
    m_experience.updateExp(0, {*this, onReply});
}

void AccountSync::updateUserCountryCode() {
    User& user = m_context.user;
    UserData& record = user.userData;
    const bool isSame =
        record.countryCode == user.nowCountryCode && record.countryName == user.nowCountryName;
    if (!user.nowCountryCode || isSame)
        return;
    // Stored before the sign-in check, so that a signed-out player's record follows the device as
    // well.
    record.countryCode = user.nowCountryCode;
    record.countryName = user.nowCountryName;
    user.saveUserData();
    if (!user.isSignedInUser())
        return;
    Json parameters{{"countryCode", *record.countryCode}, {"uid", *record.uid}};
    setIfPresent(parameters, "countryName", record.countryName);
    m_context.client.doInCloud("updateUserCountryCode", parameters);
}

} // namespace virelle
