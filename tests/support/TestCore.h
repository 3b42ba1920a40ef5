#pragma once

#include "core/Core.h"
#include "plugins/Plugins.h"
#include "plugins/credentials/CredentialStore.h"
#include "support/TestPlatform.h"

namespace virelle::test {

/// A Core on a TestPlatform, with nothing loaded yet. Test fixtures hold one or derive from it.
struct TestCore {
    explicit TestCore(const TestPlatform::Adjust& adjust = {}) : platform(adjust) {}

    TestPlatform platform;
    Plugins plugins{platform, std::make_shared<MemoryCredentialStore>()};
    Core core{platform, plugins};
};

} // namespace virelle::test
