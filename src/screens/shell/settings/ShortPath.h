#pragma once

#include <functional>
#include <string>

namespace virelle {

/// The path itself when it fits. Otherwise "..." takes the place of as much as is needed before its
/// last two components, which always stay.
std::string shortenPath(const std::string& path,
                        const std::function<bool(const std::string&)>& fits);

} // namespace virelle
