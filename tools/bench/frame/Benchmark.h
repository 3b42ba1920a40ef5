#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Time.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace virelle::bench {

/// A measured value, and the most that it may be.
struct Figure {
    std::string name;
    double value = 0;
    std::string unit;
    std::optional<double> atMost;
};

/// Prints the figure beside its target. A missed target fails the run.
void report(const Figure& figure);

/// A few figures on one topic. Declaring one is enough for it to be run, in a process of its own:
///
///     const Benchmark songs("songs", [] {
///         report({"loading a song", timeRepeated(20, loadSong).median(), "ms", 20});
///     });
///
/// test::Player plays the whole app on the virtual clock, WindowedApp in a real window.
struct Benchmark {
    Benchmark(std::string topic, Action measure);

    /// Measures, and says whether every figure met its target.
    bool run() const;
    static std::vector<const Benchmark*>& all();

    const std::string topic;
    const Action measure;
};

/// Many measurements of one thing.
class Samples {
public:
    void add(double value) { m_values.push_back(value); }
    void add(Milliseconds time) { add(time.count()); }

    std::size_t count() const { return m_values.size(); }
    double median() const { return percentile(50); }
    /// Throws when nothing was measured.
    double percentile(double percent) const;

private:
    std::vector<double> m_values;
};

/// The real time that the action takes.
Milliseconds timeOf(const Action& action);
/// In milliseconds.
Samples timeRepeated(int times, const Action& action);
/// The medians of five measurements of a small and of a large size. The two take turns, so that
/// whatever else the machine does weighs on both.
struct SmallAndLarge {
    double small = 0;
    double large = 0;
};
SmallAndLarge mediansInTurns(const std::function<double(int size)>& measure, int small, int large);
/// What all threads of this process have used so far.
Milliseconds processorTime();
double residentMegabytes();
double peakResidentMegabytes();

} // namespace virelle::bench
