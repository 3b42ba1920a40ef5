/*
 * Keeps one JSON tree and lets both the test and HTTP requests read and change it. The constructor
 * registers a handler with the server, which turns a request's path into a JSON pointer and goes
 * through the same put and get as the test, under the mutex.
 */
#include "support/MemoryDatabase.h"

#include <nlohmann/json.hpp>

namespace virelle::test {

namespace {

// "ShareSong/a/" becomes "/ShareSong/a", while an empty path or "/" becomes the empty pointer,
// which means the root.
Json::json_pointer pointerOf(std::string path) {
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return Json::json_pointer(path.empty() ? "" : "/" + path);
}

} // namespace

MemoryDatabase::MemoryDatabase(LoopbackServer& server, const std::string& prefix)
    : m_prefix(prefix), m_root(std::make_unique<Json>(Json::object())) {
    // The handler keeps a plain pointer to this object, so no request may reach the prefix once
    // the database is destroyed.
    server.handle(prefix,
                  [this](const LoopbackServer::Request& request) { return answer(request); });
}

MemoryDatabase::~MemoryDatabase() = default;

void MemoryDatabase::put(const std::string& path, const Json& value) {
    const std::scoped_lock lock(m_mutex);
    (*m_root)[pointerOf(path)] = value;
}

Json MemoryDatabase::get(const std::string& path) const {
    const std::scoped_lock lock(m_mutex);
    const auto pointer = pointerOf(path);
    return m_root->contains(pointer) ? m_root->at(pointer) : Json();
}

LoopbackServer::Reply MemoryDatabase::answer(const LoopbackServer::Request& request) {
    std::string path = request.path.substr(m_prefix.size());
    if (path.ends_with(".json"))
        path.resize(path.size() - 5);
    if (request.method == "PUT")
        put(path, Json::parse(request.body));
    if (request.method == "DELETE") {
        // Ends with this block, because get below locks the same mutex, which is not recursive.
        const std::scoped_lock lock(m_mutex);
        const auto pointer = pointerOf(path);
        if (m_root->contains(pointer))
            m_root->at(pointer.parent_pointer()).erase(pointer.back());
    }
    return {.body = get(path).dump()};
}

} // namespace virelle::test
