#pragma once

#include "engine/io/Json.h"
#include "engine/system/Calendar.h"

// Fixed records that stand in for the answers of the plug-ins in a simulator, which has none.

namespace virelle {

/// For the backend client's sign-in: "facebookUser", "facebookFriends" and "googleUser".
Json parseDebugData(int exp);

/// For the cloud facade's identity operations.
Json identityDebugData(int exp, EpochMilliseconds now);

} // namespace virelle
