#pragma once

#include "engine/io/Json.h"
#include "support/LoopbackServer.h"

#include <mutex>

namespace virelle::test {

/// A realtime database for screen tests and the gallery, held in memory and served under a prefix
/// of a LoopbackServer: GET, PUT and DELETE of `<path>.json`, null for a missing node.
///
///     MemoryDatabase database(server, "/database/");
///     database.put("ShareSong/a", song);
class MemoryDatabase {
public:
    MemoryDatabase(LoopbackServer& server, const std::string& prefix);
    ~MemoryDatabase();

    void put(const std::string& path, const Json& value);
    /// Null when missing.
    Json get(const std::string& path) const;

private:
    LoopbackServer::Reply answer(const LoopbackServer::Request& request);

    std::string m_prefix;
    mutable std::mutex m_mutex;
    std::unique_ptr<Json> m_root;
};

} // namespace virelle::test
