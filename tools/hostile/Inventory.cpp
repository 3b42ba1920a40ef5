#include "hostile/Inventory.h"

#include <sys/stat.h>

#include <filesystem>

namespace virelle::test {

using nlohmann::json;

namespace {

/// Every row of every table as "table TAB key TAB row", the key being the primary key's columns
/// (the whole row where a table has none). The tables that count what the others hold, and the
/// ones that the server keeps for itself, are left out.
constexpr auto everyRow = R"(
CREATE OR REPLACE FUNCTION pg_temp.inventory() RETURNS SETOF text LANGUAGE plpgsql AS $$
DECLARE
  t record;
BEGIN
  FOR t IN
    SELECT c.relname AS name,
           (SELECT string_agg(format('t.%I', a.attname), ',' ORDER BY a.attnum)
            FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid
                 AND a.attnum = ANY(i.indkey)
            WHERE i.indrelid = c.oid AND i.indisprimary) AS keys
    FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
    WHERE n.nspname = 'public' AND c.relkind = 'r'
      AND c.relname NOT IN ('realtime_holdings', 'realtime_holding_changes', '_Idempotency',
                            '_JobStatus', '_PushStatus', '_JobSchedule', '_Hooks')
    ORDER BY 1
  LOOP
    RETURN QUERY EXECUTE format(
      'SELECT %L || chr(9) || %s || chr(9) || to_jsonb(t)::text FROM %I t', t.name,
      coalesce('jsonb_build_array(' || t.keys || ')::text', 'md5(to_jsonb(t)::text)'), t.name);
  END LOOP;
END $$;
SELECT * FROM pg_temp.inventory())";

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const auto end = text.find(by, at);
        parts.push_back(text.substr(at, end - at));
        if (end == std::string::npos)
            return parts;
        at = end + 1;
    }
}

/// The id that a pointer's column holds: Parse keeps a pointer to a user as the user's id.
std::string pointed(const json& row, const std::string& column) {
    if (!row.contains(column) || !row[column].is_string())
        return "";
    const std::string value = row[column];
    return value.substr(value.find('$') + 1);
}

} // namespace

Inventory Inventory::of(LocalBackend& backend) {
    Inventory inventory;
    for (const std::string& line : backend.sqlRows(everyRow)) {
        const auto first = line.find('\t');
        const auto second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        Place place{.table = line.substr(0, first),
                    .key = line.substr(first + 1, second - first - 1),
                    .text = line.substr(second + 1)};
        inventory.places.emplace(place.table + " " + place.key, std::move(place));
    }
    const std::filesystem::path storage = backend.dataFolder() / "storage";
    std::error_code error;
    for (auto file = std::filesystem::recursive_directory_iterator(storage, error);
         file != std::filesystem::recursive_directory_iterator(); file.increment(error)) {
        struct stat status {};
        if (!file->is_regular_file(error) || stat(file->path().c_str(), &status) != 0)
            continue;
        const std::string key = file->path().string().substr(storage.string().size() + 1);
        const json value = {{"bytes", status.st_size},
                            {"changed", std::int64_t(status.st_mtim.tv_sec) * 1'000'000'000 +
                                            status.st_mtim.tv_nsec},
                            {"inode", status.st_ino}};
        inventory.places.emplace("storage " + key, Place{"storage", key, value.dump()});
    }
    return inventory;
}

const Inventory::Place* Inventory::leaf(const std::string& path) const {
    const auto found = places.find("realtime_nodes " + json::array({path}).dump());
    return found == places.end() ? nullptr : &found->second;
}

const Inventory::Place* Inventory::row(const std::string& className,
                                       const std::string& objectId) const {
    const auto found = places.find(className + " " + json::array({objectId}).dump());
    return found == places.end() ? nullptr : &found->second;
}

json Inventory::databaseValue(const std::string& path) const {
    if (const Place* own = leaf(path))
        return own->value().value("value", json());
    json value;
    // The leaves below lie together in the order of their keys' texts.
    const std::string prefix = "realtime_nodes [\"" + (path.empty() ? "" : path + "/");
    for (auto at = places.lower_bound(prefix); at != places.end() && at->first.starts_with(prefix);
         ++at) {
        const json row = at->second.value();
        const std::string leafPath = row.value("path", "");
        json* node = &value;
        for (const std::string& key :
             split(leafPath.substr(path.empty() ? 0 : path.size() + 1), '/'))
            node = &(*node)[key];
        *node = row.value("value", json());
    }
    return value;
}

Owners::Owners(const std::vector<Person>& people, const Inventory& inventory) : m_people(people) {
    for (const Person& person : people) {
        if (!person.uid.empty())
            m_byUid[person.uid] = person.name;
        if (!person.localId.empty())
            m_byLocalId[person.localId] = person.name;
        if (!person.facebookId.empty())
            m_byFacebookId[person.facebookId] = person.name;
    }
    // Those who signed up in the run are known by their Facebook id, if they have one.
    for (const auto& [at, place] : inventory.places) {
        if (place.table == "_User") {
            const json row = place.value();
            const std::string id = row.value("objectId", "");
            const auto facebookId = row.value("facebookId", json());
            if (facebookId.is_string() && m_byFacebookId.contains(facebookId))
                m_byUid.try_emplace(id, m_byFacebookId[facebookId]);
            m_known.insert(ofUser(id));
        } else if (place.table == "identity_links") {
            const json row = place.value();
            const auto federatedId = row.value("federated_id", json());
            if (federatedId.is_string() && m_byFacebookId.contains(federatedId))
                m_byLocalId.try_emplace(row.value("local_id", ""), m_byFacebookId[federatedId]);
        }
    }
    for (const auto& [at, place] : inventory.places) {
        if (place.table == "identity_accounts")
            m_known.insert(ownerOfLocalId(place.value().value("local_id", "")));
    }
}

std::string Owners::ofUser(const std::string& objectId) const {
    const auto found = m_byUid.find(objectId);
    return found != m_byUid.end() ? found->second : "the user " + objectId;
}

std::string Owners::ownerOfLocalId(const std::string& localId) const {
    const auto found = m_byLocalId.find(localId);
    return found != m_byLocalId.end() ? found->second : "the account " + localId;
}

std::string Owners::ofDatabasePath(const std::string& path, const json& row) const {
    const std::vector<std::string> keys = split(path, '/');
    const auto key = [&](std::size_t at) { return at < keys.size() ? keys[at] : std::string(); };
    if ((key(0) == "Users" || key(0) == "_users") && keys.size() > 1)
        return ownerOfLocalId(key(1));
    if ((key(0) == "Records" || key(0) == "DailyChallengeResult") && keys.size() > 2)
        return ownerOfLocalId(key(2));
    if (key(0) == "ShareSong" && key(2) == "userLike" && keys.size() > 3)
        return ownerOfLocalId(key(3));
    if (key(0) == "IdReference" && keys.size() > 1) {
        const auto found = m_byFacebookId.find(key(1));
        return found != m_byFacebookId.end() ? found->second : "the Facebook account " + key(1);
    }
    // A play of a top hit is its writer's, whom only the backend knows.
    if (key(0) == "TopHitSongs" && keys.size() > 2 && key(2) != "lastTime") {
        const auto owner = row.value("owner", json());
        return owner.is_string() ? ownerOfLocalId(owner) : "";
    }
    return "";
}

std::string Owners::of(const Inventory::Place& place) const {
    const json row = place.value();
    if (place.table == "realtime_nodes")
        return ofDatabasePath(row.value("path", ""), row);
    if (place.table == "storage") {
        const std::vector<std::string> names = split(place.key, '/');
        if (names.size() > 2 && names[0] == "SharedSongs")
            return ofUser(names[1].substr(names[1].rfind('_') + 1));
        if (names.size() > 2 && names[0] == "SharedPictures")
            return names[1] == "guests" ? "" : ofUser(names[1]);
        return "";
    }
    if (place.table.starts_with("identity_"))
        return ownerOfLocalId(row.value("local_id", ""));
    if (place.table == "_User")
        return ofUser(row.value("objectId", ""));
    for (const char* column : {"user", "owner", "voter", "_p_user", "_p_owner", "_p_voter"}) {
        const std::string id = pointed(row, column);
        if (!id.empty())
            return ofUser(id);
    }
    return "";
}

std::set<std::string> Owners::bearersOf(const std::string& request) const {
    std::set<std::string> bearers;
    for (const Person& person : m_people) {
        for (const std::string& credential : person.credentials) {
            if (!credential.empty() && request.find(credential) != std::string::npos)
                bearers.insert(person.name);
        }
    }
    return bearers;
}

} // namespace virelle::test
