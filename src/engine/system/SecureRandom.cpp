/*
 * Builds a hexadecimal text by drawing each digit separately, as a number from 0 to 15.
 */
#include "engine/system/SecureRandom.h"

#include <QRandomGenerator>

namespace virelle {

std::string secureRandomHex(std::size_t digits) {
    std::string text(digits, '0');
    for (char& digit : text)
        digit = "0123456789abcdef"[QRandomGenerator::system()->bounded(16)];
    return text;
}

} // namespace virelle
