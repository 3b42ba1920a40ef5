#include "bench/frame/Benchmark.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

using virelle::bench::Benchmark;

namespace {

/// In a process of its own, a benchmark inherits no memory, cache or display from another.
bool runApart(const Benchmark& benchmark) {
    const pid_t child = fork();
    if (child == 0)
        std::exit(benchmark.run() ? EXIT_SUCCESS : EXIT_FAILURE);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        std::puts("  FAILED");
        return false;
    }
    return WEXITSTATUS(status) == EXIT_SUCCESS;
}

} // namespace

/// Runs the topics that are named, or all of them.
int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::vector<std::string> topics(argv + 1, argv + argc);
    for (const std::string& topic : topics) {
        if (std::ranges::count(Benchmark::all(), topic, &Benchmark::topic) == 0) {
            std::fprintf(stderr, "virelle-bench: unknown topic %s\n", topic.c_str());
            return 2;
        }
    }
    bool areAllMet = true;
    for (const Benchmark* benchmark : Benchmark::all()) {
        if (topics.empty() || std::ranges::count(topics, benchmark->topic) > 0)
            areAllMet &= runApart(*benchmark);
    }
    return areAllMet ? EXIT_SUCCESS : EXIT_FAILURE;
}
