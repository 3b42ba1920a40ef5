#include "online/simulator/SimulatedFacebook.h"

#include "online/simulator/DebugData.h"

#include <nlohmann/json.hpp>

namespace virelle {

void SimulatedFacebook::request(const std::string& graphPath) {
    const Json fixtures = parseDebugData(0);
    const Json& me = fixtures["facebookUser"];
    if (graphPath == "me")
        requestAnswered.emit(
            {.response = toJsonText({{"id", me["facebookId"]}, {"name", me["displayName"]}})});
    else if (graphPath == "me/friends")
        requestAnswered.emit({.response = toJsonText({{"data", fixtures["facebookFriends"]}})});
}

} // namespace virelle
