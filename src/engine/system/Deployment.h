#pragma once

#include "engine/io/Files.h"

#include <string>

namespace virelle {

/// Every outside address, id and key, from the deployment file. None is built in: an empty text
/// means that its service is not configured.
struct Deployment {
    struct Backend {
        std::string url;
        std::string applicationId;
        std::string restKey;
        std::string masterKey;
    };

    Backend backend;

    /// Throws SetupError when the file cannot be read or is malformed.
    static Deployment load(const Path& file);
};

} // namespace virelle
