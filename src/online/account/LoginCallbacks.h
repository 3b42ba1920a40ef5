#pragma once

#include "engine/base/Callback.h"

namespace virelle {

/// What to do after a sign-in. Either may be left out; neither runs when it fails.
///
///     {.loginCallback = {*this, [this] { onLogin(); }}}
struct LoginCallbacks {
    /// The new account record is in place.
    Callback<> loginCallback;
    /// An existing account has been brought in step with the backend. Never runs for a new one.
    Callback<> getInfoCallback;
};

} // namespace virelle
