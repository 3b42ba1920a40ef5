#pragma once

#include "plugins/signin/GoogleSignIn.h"

namespace virelle {

/// Signs the fixture's Google user in, at once.
class SimulatedGoogleSignIn final : public GoogleSignIn {
public:
    void signIn(const Owner& owner, OnAccount onAccount) override;
};

} // namespace virelle
