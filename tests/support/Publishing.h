#pragma once

#include "support/Player.h"

namespace virelle::test {

/// Answers the open dialog "Publish Song" with what its fields hold.
inline void acceptTermsAndShare(Player& player) {
    player.tap("and does not infringe on anyone else's rights");
    player.tap("SHARE IT NOW", 1s);
}

} // namespace virelle::test
