/*
 * Writes a finished play's reward down as one grant and completes it at the next start if the app
 * ended too early. The grant's id, stored in the user's record, tells whether the experience has
 * been given. The file is removed only when no write is pending, so until then it can be settled
 * again without giving anything twice.
 */
#include "online/account/PlayGrant.h"

#include "core/score/InstrumentType.h"
#include "core/store/LocalStore.h"
#include "engine/system/SecureRandom.h"
#include "online/account/User.h"
#include "online/backend/Wire.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace virelle {

namespace {

constexpr char grantFile[] = "Grant.data";
constexpr std::size_t idDigits = 16;

std::optional<Instrument> instrumentOf(std::string_view scoreType) {
    for (const Instrument instrument : allInstruments) {
        if (scoreType == instrumentTypes[instrument].score)
            return instrument;
    }
    return std::nullopt;
}

} // namespace

PlayGrant PlayGrant::of(SongResult record, int exp) {
    return {secureRandomHex(idDigits), std::move(record), exp};
}

// Without an id, a song or a known instrument there is no grant, which also covers a file that
// does not exist. A negative score or experience reads as 0, so settling can never take points
// away; the star may be absent.
std::optional<PlayGrant> PlayGrant::load(const LocalStore& store) {
    const StoredData stored = store.loadData(grantFile, Protection::Protected);
    const JsonView json = stored.trusted();
    const auto id = json["id"].text();
    const auto songId = json["songId"].text();
    const auto instrument = instrumentOf(json["scoreType"].text().value_or(""));
    if (!id || !songId || !instrument)
        return std::nullopt;
    return PlayGrant{*id,
                     {*songId, *instrument, std::max(json["score"].integer().value_or(0), 0),
                      json["star"].number()},
                     std::max(json["exp"].integer().value_or(0), 0)};
}

void PlayGrant::save(LocalStore& store) const {
    Json json{{"id", id},
              {"songId", record.songId},
              {"scoreType", instrumentTypes[record.instrument].score},
              {"score", record.score},
              {"exp", exp}};
    setIfPresent(json, "star", record.star);
    store.saveData(json, grantFile, Protection::Protected);
}

void PlayGrant::settle(LocalStore& store) {
    // Kept while a write waits for room, to be settled at the next start.
    if (!store.hasUnsavedWrites())
        store.removeData(grantFile);
}

void PlayGrant::settleLeftover(User& user, LocalStore& store) {
    const auto grant = load(store);
    if (grant && user.userData.grantId != grant->id) {
        std::optional<SongScore>& best =
            user.playedSongs[grant->record.songId][grant->record.instrument];
        // An equal score keeps the saved record, so repeating this step after a cut changes
        // nothing.
        if (!best || best->score < grant->record.score) {
            best = SongScore{grant->record.score, grant->record.star};
            user.savePlayedSongs();
        }
        const int room = std::numeric_limits<int>::max() - user.userData.exp;
        // Limited to the room left below the largest int, since a plain sum could overflow.
        user.userData.exp += std::min(grant->exp, room);
        // Must be saved in the same write as the experience. With 300 points and a grant of 50, a
        // cut before the write leaves 300 and the next start gives the 50; a cut after it leaves
        // 350 and the matching id stops a second addition.
        user.userData.grantId = grant->id;
        user.saveUserData();
    }
    settle(store);
}

} // namespace virelle
