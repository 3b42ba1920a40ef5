#pragma once

#include "engine/io/Files.h"

#include <string>
#include <vector>

namespace virelle {

class GameNetwork;

/// How a developer starts the harness.
struct HarnessOptions {
    /// Run in this order after the harness's own start.
    std::vector<std::string> launchers;
    /// The language files that its tools rewrite; left empty, those of the resource folder.
    Path languageFolder;
    /// The device's game-network service, which this desktop does not have.
    GameNetwork* gameNetwork = nullptr;
};

} // namespace virelle
