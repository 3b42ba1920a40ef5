/*
 * Formats a double for the debug print: 3.0 gives "3", 0.5 gives "0.5".
 */
#include "screens/harness/HarnessPrint.h"

#include <cmath>
#include <sstream>

namespace virelle {

std::string printText(double value) {
    // The bound of 1e15 keeps the cast within long long; infinities, NaN and larger values go to
    // the stream.
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    std::ostringstream text;
    text.precision(14);
    text << value;
    return text.str();
}

} // namespace virelle
