#include "app/CommandLine.h"
#include "hostile/Hostile.h"

#include <cstdio>
#include <map>

using namespace virelle;
using test::Hostile;

namespace {

struct Options {
    std::int64_t seed = 1;
    std::int64_t seedCount = 4;
    std::int64_t requestCount = 300;
    bool isTracing = false;
};

int runSeeds(const Options& options) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::int64_t requests = 0;
    int failedSeeds = 0;
    // Each kind of failure once, with where it was first seen.
    std::map<std::string, std::pair<Hostile::Failure, int>> kinds;
    for (std::int64_t seed = options.seed; seed < options.seed + options.seedCount; ++seed) {
        Hostile hostile{std::uint64_t(seed)};
        if (options.isTracing) {
            hostile.stepBegins = [](const std::string& step) { std::printf("%s\n", step.c_str()); };
            hostile.stepEnded = [](const std::string& answer) {
                std::printf("%s\n", answer.c_str());
            };
        }
        hostile.failed = [](const Hostile::Failure& failure) {
            std::printf("FAILED: %s\n", failure.describe().c_str());
        };
        const Hostile::Report report = hostile.run(options.requestCount);
        requests += report.requests;
        failedSeeds += !report.failures.empty();
        for (const Hostile::Failure& failure : report.failures) {
            auto [kind, isNew] =
                kinds.try_emplace(failure.check + " | " + failure.route, failure, 0);
            ++kind->second.second;
        }
        std::printf("seed %ld: %ld requests, %zu failures%s\n", seed, report.requests,
                    report.failures.size(),
                    report.hasBackendEnded ? ", and the backend ended" : "");
    }
    if (!kinds.empty()) {
        std::printf("\nThe kinds of failure, each with its first request:\n");
        for (const auto& [kind, found] : kinds)
            std::printf("%d x %s\n    first: seed %ld, step %ld; again with --seed %ld --seeds 1 "
                        "--requests %ld --trace\n",
                        found.second, kind.c_str(), found.first.seed, found.first.step,
                        found.first.seed, found.first.step);
    }
    std::printf("%ld requests in all; %d of %ld seeds failed\n", requests, failedSeeds,
                options.seedCount);
    return failedSeeds == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    const auto into = [](std::int64_t& number) {
        return [&number](auto& text) { number = CommandLine::wholeNumber(text, 1, 1'000'000'000); };
    };
    CommandLine line("virelle-hostile",
                     "Sends the local backend the app's requests as an attacker would change them, "
                     "and reports what breaks. Each seed starts a backend of its own.");
    line.add({"--seed", "N", "the first seed (1)", into(options.seed)});
    line.add({"--seeds", "N", "how many seeds to run (4)", into(options.seedCount)});
    line.add({"--requests", "N", "requests for each seed (300)", into(options.requestCount)});
    line.add({"--trace", "", "print every request", [&](auto&) { options.isTracing = true; }});
    return line.run(argc, argv, [&] { return runSeeds(options); });
}
