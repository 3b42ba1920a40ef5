#pragma once

#include "online/account/SongResult.h"

#include <optional>

namespace virelle {

class LocalStore;
class User;

/// What one finished play earns: its record and its experience, which live in two files. The grant
/// is written down before either of them, and its id goes into the user's file together with the
/// experience, so that a run cut short between the writes is completed once at the next start.
struct PlayGrant {
    std::string id;
    SongResult record;
    int exp = 0;

    /// A grant with a new id.
    static PlayGrant of(SongResult record, int exp);

    /// The grant of a play that did not get through all of its writes, if any.
    static std::optional<PlayGrant> load(const LocalStore& store);
    void save(LocalStore& store) const;
    /// Forgets the grant once all that it changed is on the disk.
    static void settle(LocalStore& store);

    /// Gives the player what the grant holds unless the user's file shows that it has, and then
    /// settles it. Only the local files change: the account catches up
    /// when it is next in step.
    static void settleLeftover(User& user, LocalStore& store);
};

} // namespace virelle
