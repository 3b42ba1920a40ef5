/*
 * Runs the app headless and answers one command per line of standard input with output on standard
 * output. The option callbacks fill in options, which the body passed to run then moves into a
 * single Driver, so state carries over from command to command until the input ends.
 */
#include "app/CommandLine.h"
#include "app/UserOptions.h"
#include "drive/Driver.h"
#include "drive/Protocol.h"
#include "engine/io/Text.h"

#include <iostream>
#include <limits>

using namespace virelle;

int main(int argc, char** argv) {
    constexpr EpochMilliseconds endOfYear9999 = 253'402'300'799'999;
    CommandLine line("virelle-drive", "Runs Violin Virelle headless, by JSON commands on stdin.");
    UserOptions user;
    user.declareIn(line);
    Driver::Options options;
    line.add({"--seed", "N", "the seed of all chance (1)", [&](auto& value) {
                  options.seed =
                      CommandLine::wholeNumber(value, 0, std::numeric_limits<std::int64_t>::max());
              }});
    line.add(
        {"--now", "MS", "the date at the start, in milliseconds since the epoch",
         [&](auto& value) { options.now = CommandLine::wholeNumber(value, 0, endOfYear9999); }});

    return line.run(argc, argv, [&] {
        options.app = user.resolve();
        Driver driver(std::move(options));
        // Blank lines get no answer. std::endl flushes, so a caller on a pipe can read each answer
        // before it sends the next command.
        for (std::string command; std::getline(std::cin, command);) {
            if (!trim(command).empty())
                std::cout << answerCommand(driver, command) << std::endl;
        }
        return EXIT_SUCCESS;
    });
}
