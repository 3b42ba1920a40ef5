#include "plugins/credentials/SecretServiceStore.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace virelle::test {
namespace {

TEST(CredentialStore, WithoutASecretServiceTheSecretsLastTheRun) {
    // A bus that nobody listens on, and no display to start one on.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/virelle-bus", 1);
    unsetenv("DISPLAY");
    EXPECT_EQ(SecretServiceStore::connect(), nullptr);
    const auto store = makeCredentialStore();
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(store->save("backend.session", "r:1"));
    EXPECT_TRUE(store->save("backend.session", "r:2"));
    EXPECT_EQ(store->load("backend.session"), "r:2");
    store->erase("backend.session");
    EXPECT_EQ(store->load("backend.session"), std::nullopt);
}

} // namespace
} // namespace virelle::test
