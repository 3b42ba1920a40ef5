#include "online/simulator/SimulatedGoogleSignIn.h"

#include "online/simulator/DebugData.h"

#include <nlohmann/json.hpp>

namespace virelle {

void SimulatedGoogleSignIn::signIn(const Owner&, OnAccount onAccount) {
    const Json user = parseDebugData(0)["googleUser"];
    onAccount(GoogleAccount{.googleId = user["googleId"],
                            .displayName = user["displayName"],
                            .photoUrl = user["photoUrl"].get<std::string>()});
}

} // namespace virelle
