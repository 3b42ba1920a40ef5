#pragma once

#include "engine/io/Files.h"

namespace virelle::test {

struct CommandResult {
    int status = 0;
    std::string output;
    std::string errors;
};

/// Runs a line of the shell to its end, with that text on its stdin.
CommandResult runCommand(const std::string& line, const std::string& input = {});

/// The path as one word of a shell line.
std::string shellWord(const Path& path);
/// One of the built programs, as a word of a shell line.
std::string builtProgram(const std::string& name);

} // namespace virelle::test
