#include "support/OutsideReader.h"

#include "support/MidiSketch.h"
#include "support/Shell.h"

#include <gtest/gtest.h>

#include <sstream>

namespace virelle::test {

std::string lateTempoSong() {
    return midiOf(
        {{.name = "tempo", .otherEvents = {{1920, SetTempo{1'000'000}}}},
         {.name = "melody",
          .program = 40,
          .notes = {
              {0, 62, 240}, {480, 64, 240}, {960, 66, 240}, {1440, 67, 240}, {1920, 69, 240}}}});
}

std::vector<double> noteStartsByOutsideReader(const Path& file) {
    // The system's own Python, which has the library's package. Iterating over a whole file gives
    // each message with the seconds since the one before.
    constexpr char script[] = R"(
import sys, mido
elapsed = 0
for message in mido.MidiFile(sys.argv[1]):
    elapsed += message.time
    if message.type == 'note_on' and message.velocity > 0:
        print(elapsed * 1000)
)";
    const CommandResult result =
        runCommand("/usr/bin/python3 -c " + shellWord(script) + " " + shellWord(file));
    EXPECT_EQ(result.status, 0) << result.errors;
    std::vector<double> starts;
    std::istringstream lines(result.output);
    for (double start = 0; lines >> start;)
        starts.push_back(start);
    return starts;
}

} // namespace virelle::test
