#pragma once

#include <string>

namespace virelle {

class Driver;

/// Carries out one command, given as a line of JSON, and gives the line that answers it. A bad
/// command is answered with its reason and changes nothing.
std::string answerCommand(Driver& driver, const std::string& line);

} // namespace virelle
