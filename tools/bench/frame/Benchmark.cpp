/*
 * Runs the benchmarks, prints their figures and tells whether a target was missed. Each benchmark
 * enters itself in one shared list when it is constructed; its run calls the measurement, which
 * passes figures to report(), and a flag shared by the whole process carries a miss back. The rest
 * serves the measurements: samples, clocks and readings of memory.
 */
#include "bench/frame/Benchmark.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace virelle::bench {

namespace {

bool hasMissedTarget = false;

} // namespace

void report(const Figure& figure) {
    std::printf("  %-66s %9.2f %-6s", figure.name.c_str(), figure.value, figure.unit.c_str());
    if (figure.atMost) {
        // The bound itself still passes. A value that is not a number fails the comparison and so
        // counts as missed.
        const bool isMet = figure.value <= *figure.atMost;
        hasMissedTarget |= !isMet;
        std::printf(" at most %-6.4g %s", *figure.atMost, isMet ? "ok" : "MISSED");
    }
    std::puts("");
}

Benchmark::Benchmark(std::string topic, Action measure)
    : topic(std::move(topic)), measure(std::move(measure)) {
    // The list keeps the bare address, so a benchmark must stay where it is for as long as the
    // list is used.
    all().push_back(this);
}

bool Benchmark::run() const {
    std::printf("%s\n", topic.c_str());
    hasMissedTarget = false;
    measure();
    return !hasMissedTarget;
}

std::vector<const Benchmark*>& Benchmark::all() {
    // Benchmarks in different files are constructed in no fixed order, so the list is made on
    // first use.
    static std::vector<const Benchmark*> declared;
    return declared;
}

double Samples::percentile(double percent) const {
    if (m_values.empty())
        throw std::logic_error("nothing was measured");
    std::vector<double> sorted = m_values;
    std::ranges::sort(sorted);
    // Takes the nearest sample and does not interpolate: of 500 samples, the 99th percentile is
    // 0.99 * 499 = 494.01, so index 494. The percentage must lie between 0 and 100.
    return sorted[std::lround(percent / 100 * static_cast<double>(sorted.size() - 1))];
}

Milliseconds timeOf(const Action& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::steady_clock::now() - start;
}

Samples timeRepeated(int times, const Action& action) {
    Samples samples;
    for (int done = 0; done < times; ++done)
        samples.add(timeOf(action));
    return samples;
}

SmallAndLarge mediansInTurns(const std::function<double(int size)>& measure, int small, int large) {
    Samples smallOnes;
    Samples largeOnes;
    for (int round = 0; round < 5; ++round) {
        smallOnes.add(measure(small));
        largeOnes.add(measure(large));
    }
    return {.small = smallOnes.median(), .large = largeOnes.median()};
}

Milliseconds processorTime() {
    // This is the time of all the process's threads together; time spent asleep does not count.
    return std::chrono::duration<double>(static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
}

double residentMegabytes() {
    double totalPages = 0;
    double residentPages = 0;
    // The first two fields count pages. If the file cannot be read, both stay 0, and so does the
    // result.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * getpagesize() / (1 << 20);
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in kilobytes. It is the peak since the process began, so earlier benchmarks
    // in the same process count too.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

} // namespace virelle::bench
