#pragma once

#include "engine/Platform.h"
#include "engine/audio/OfflineAudioOutput.h"
#include "support/TemporaryFolder.h"

namespace virelle::test {

/// What a test sets and sees of the world around a TestPlatform.
struct TestWorld {
    TemporaryFolder root;
    /// The date, which stands still: noon UTC on 15 March 2026.
    EpochMilliseconds now = 1'773'576'000'000;
    std::vector<std::string> openedUrls;
    /// Makes sound only when a test advances it.
    std::shared_ptr<OfflineAudioOutput> speaker = std::make_shared<OfflineAudioOutput>();
};

/// A Platform with the built resources, empty folders of its own, a phone's screen, a fixed date
/// and a fixed seed. The resources are only read: a file that a test makes goes below `root`, and
/// ./check refuses tests that change the build's resources.
///
///     TestPlatform platform([&](PlatformOptions& options) {
///         options.deployment.backend.url = server.url("/parse/");
///     });
struct TestPlatform : TestWorld, Platform {
    using Adjust = std::function<void(PlatformOptions&)>;

    explicit TestPlatform(const Adjust& adjust = {});

    /// Delivers the answers to all requests, and to those that the answers lead to.
    void finishRequests();
};

} // namespace virelle::test
