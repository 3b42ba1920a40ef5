#pragma once

#include <string>

namespace virelle {

/// A released version of the app.
struct VersionEntry {
    /// As it is shown.
    std::string versionCode;
    std::string changeLogs;
};

} // namespace virelle
