#pragma once

#include "support/LocalBackend.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace virelle::test {

/// Everything that the backend keeps, read through the operator: every row of every table of its
/// database (the Parse classes, the realtime database's nodes, the identity service's accounts
/// and tokens) and every stored file, each at a place of its own.
struct Inventory {
    struct Place {
        /// "_User", "realtime_nodes", "identity_accounts"..., or "storage" for a file.
        std::string table;
        /// The row's primary key as JSON, or the file's path below the storage folder.
        std::string key;
        /// The row as JSON, or the file's size and date, as text that compares as it stands.
        std::string text;

        nlohmann::json value() const { return nlohmann::json::parse(text, nullptr, false); }
    };

    /// By table and key.
    std::map<std::string, Place> places;

    /// Reads it all.
    static Inventory of(LocalBackend& backend);

    /// The realtime database's leaf at the path, or nullptr.
    const Place* leaf(const std::string& path) const;
    /// The Parse row of the class with the id, or nullptr.
    const Place* row(const std::string& className, const std::string& objectId) const;
    /// The realtime database's value at the path, made from its leaves as a read would answer it.
    nlohmann::json databaseValue(const std::string& path) const;
};

/// Somebody whom the backend knows, by what they sign in with and what they hold.
struct Person {
    std::string name;
    /// Whatever the person's requests bear, any of which makes a request theirs.
    std::vector<std::string> credentials;
    std::string uid;
    std::string localId;
    std::string facebookId;
};

/// Who owns each place of an inventory, by the backend's README: a player's Parse user and the
/// rows that point to it, their identity account and its tokens, their places in the realtime
/// database, their folders of storage. "" is nobody: the server's, or shared.
class Owners {
public:
    /// The people known by name; the inventory tells the others, and ties the known to their ids.
    Owners(const std::vector<Person>& people, const Inventory& inventory);

    /// Whose the place is, or "" when it is nobody's.
    std::string of(const Inventory::Place& place) const;
    /// Whether the owner has anything in the inventory that they were made from.
    bool isKnown(const std::string& owner) const { return m_known.contains(owner); }
    /// The owners whose credentials the request bears.
    std::set<std::string> bearersOf(const std::string& request) const;
    /// The person's localId, when it is one of theirs.
    std::string ownerOfLocalId(const std::string& localId) const;

private:
    std::string ofDatabasePath(const std::string& path, const nlohmann::json& row) const;
    std::string ofUser(const std::string& objectId) const;

    std::vector<Person> m_people;
    std::map<std::string, std::string> m_byUid;
    std::map<std::string, std::string> m_byLocalId;
    std::map<std::string, std::string> m_byFacebookId;
    std::set<std::string> m_known;
};

} // namespace virelle::test
