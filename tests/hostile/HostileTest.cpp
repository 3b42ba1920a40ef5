#include "hostile/Hostile.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

class HostileRun : public testing::TestWithParam<int> {};

// Each seed takes a backend of its own, so that the seeds run side by side.
TEST_P(HostileRun, BreaksNothing) {
    const Hostile::Report report = Hostile(GetParam()).run(600);
    std::string failures;
    for (const Hostile::Failure& failure : report.failures)
        failures += failure.describe() + "\n";
    EXPECT_EQ(failures, "");
    EXPECT_FALSE(report.hasBackendEnded);
    EXPECT_EQ(report.requests, 600);
}

INSTANTIATE_TEST_SUITE_P(Seed, HostileRun, testing::Values(1, 2, 3, 4));

} // namespace
} // namespace virelle::test
