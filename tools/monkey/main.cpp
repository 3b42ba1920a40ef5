/*
 * Plays a run of consecutive seeds with a random player and tells what was reached and what
 * failed. The command line fills an Options, runSeeds walks the seeds, and runSeed gives each one
 * a fresh Monkey whose signals report its steps. The step about to run is kept in lastWords, which
 * the signal handler shares, so a crash or a stuck step can still be named.
 */
#include "app/CommandLine.h"
#include "app/UserOptions.h"
#include "engine/io/Text.h"
#include "monkey/Monkey.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

using namespace virelle;
using test::Monkey;

// The sanitizers end the program by a signal, so that their report is followed by the step. These
// take the place of the build's options, which come first.
extern "C" const char* __asan_default_options() {
    return VIRELLE_ASAN_OPTIONS ":abort_on_error=1";
}
extern "C" const char* __ubsan_default_options() {
    return VIRELLE_UBSAN_OPTIONS ":abort_on_error=1";
}

namespace {

// The help texts in main repeat these defaults, so the two must change together.
struct Options {
    std::int64_t seed = 1;
    std::int64_t seedCount = 4;
    std::int64_t eventCount = 20'000;
    bool isTracing = false;
    Monkey::Start start;
};

constexpr unsigned longestStepInSeconds = 300;

/// Made ready before each step, because a signal handler can do no more than write it.
char lastWords[256];

// Putting back the default action before raising the signal again lets the process still die by
// it, so the caller sees a crash and this handler is not entered twice.
void sayLastWords(int signal) {
    [[maybe_unused]] const auto written = write(STDOUT_FILENO, lastWords, std::strlen(lastWords));
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void catchCrashesAndHangs() {
    std::signal(SIGABRT, sayLastWords);
    std::signal(SIGALRM, sayLastWords);
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer catches these two itself and then aborts, which arrives as SIGABRT above.
    // Taking them over here would lose its report.
    std::signal(SIGSEGV, sayLastWords);
    std::signal(SIGFPE, sayLastWords);
#endif
}

Monkey::Report runSeed(std::int64_t seed, const Options& options) {
    Monkey monkey(seed, options.start);
    const Scope listening;
    monkey.stepBegins.connect(listening, [&](const std::string& step) {
        std::snprintf(lastWords, sizeof lastWords, "\nCRASHED OR HUNG: %s\n", step.c_str());
        // A new alarm replaces the pending one, so the limit applies to a single step and not to
        // the whole seed.
        alarm(longestStepInSeconds);
        if (options.isTracing)
            std::printf("%s", step.c_str());
    });
    if (options.isTracing)
        monkey.stepEnded.connect(listening, [](auto& remarks) { std::puts(remarks.c_str()); });

    const Monkey::Report report = monkey.run(options.eventCount);
    // The last step's alarm is still running, so a hang while the picture is taken or the monkey
    // is destroyed is reported too, under the seed and not under a finished step.
    std::snprintf(lastWords, sizeof lastWords, "\nCRASHED OR HUNG: at the end of seed %ld\n", seed);
    std::printf("seed %ld: %ld events in %ld steps\n", seed, report.events, report.steps);
    if (report.failure) {
        const std::string picture = "monkey-" + std::to_string(seed) + ".png";
        monkey.player().shot(picture);
        std::printf("FAILED: %s (see %s)\n", report.failure->c_str(), picture.c_str());
    }
    return report;
}

int runSeeds(const Options& options) {
    // The handler's write goes around stdio, and death by a signal flushes nothing, so buffered
    // lines would be lost.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    catchCrashesAndHangs();
    std::int64_t events = 0;
    int failures = 0;
    std::set<std::string> reached;
    // The end is exclusive: a first seed of 5 and a count of 3 play 5, 6 and 7.
    for (std::int64_t seed = options.seed; seed < options.seed + options.seedCount; ++seed) {
        const Monkey::Report report = runSeed(seed, options);
        events += report.events;
        failures += report.failure.has_value();
        std::vector<std::string> newPlaces;
        for (const std::string& place : report.reached) {
            // The insertion succeeds only for a place that no earlier seed reached.
            if (reached.insert(place).second)
                newPlaces.push_back(place);
        }
        if (!newPlaces.empty())
            std::printf("first reached: %s\n", join(newPlaces, " ").c_str());
    }
    std::printf("%ld events and %zu places in all; %d of %ld seeds failed\n", events,
                reached.size(), failures, options.seedCount);
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    const auto into = [](std::int64_t& number) {
        // The capture refers to the field of options itself, so it stays valid after the outer
        // lambda returns.
        return [&number](auto& text) { number = CommandLine::wholeNumber(text, 1, 1'000'000'000); };
    };
    CommandLine line("virelle-monkey", "Plays Violin Virelle at random and reports what breaks.");
    line.add({"--seed", "N", "the first seed (1)", into(options.seed)});
    line.add({"--seeds", "N", "how many seeds to run (4)", into(options.seedCount)});
    line.add({"--events", "N", "input events for each seed (20000)", into(options.eventCount)});
    line.add({"--harness", "",
              "start in the developer harness, each seed from a launcher that the seed chooses",
              [&](auto&) { options.start.isHarness = true; }});
    // This replaces the whole start, so it needs no --harness beside it.
    line.add({"--launch", "NAME", "start in the harness from that launcher", [&](auto& name) {
                  options.start = {.isHarness = true, .launcher = launcherNamed(name)};
              }});
    line.add({"--trace", "", "print every step", [&](auto&) { options.isTracing = true; }});
    return line.run(argc, argv, [&] { return runSeeds(options); });
}
