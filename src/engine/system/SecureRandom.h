#pragma once

#include <string>

namespace virelle {

/// Lower-case hexadecimal digits from the system's secure source, fit for a secret.
std::string secureRandomHex(std::size_t digits);

} // namespace virelle
