#pragma once

#include <optional>
#include <string>

namespace virelle {

/// What the portal is told of the player at each opening.
struct PortalOptions {
    /// Absent when nobody is signed in.
    std::optional<std::string> uid;
    /// Of the device's present location; absent until that has been looked up.
    std::optional<std::string> countryCode;
    std::string userLang;
};

} // namespace virelle
