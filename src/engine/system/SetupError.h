#pragma once

#include <stdexcept>

namespace virelle {

/// The app cannot start with what it was given. The message is one line for the person at the
/// command line.
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace virelle
