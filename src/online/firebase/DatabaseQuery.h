#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace virelle {

/// A read of the children of a node ordered by one of their fields, from a value on.
struct DatabaseQuery {
    struct Answer {
        bool isError = false;
        /// The records by id; empty after a failure.
        nlohmann::json result = nlohmann::json::object();
    };

    std::string node;
    std::string orderByChild;
    nlohmann::json startAt;
    int limitToFirst = 0;
};

} // namespace virelle
