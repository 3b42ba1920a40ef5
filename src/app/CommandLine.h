#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace virelle {

/// The command line is wrong. The message is one line for the person who typed it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A program's options as a table, from which both the parsing and the help are made.
class CommandLine {
public:
    struct Option {
        std::string name;
        /// What the help calls the value. Empty for a switch.
        std::string value;
        std::string help;
        /// Throws UsageError to say what it expected.
        std::function<void(const std::string& value)> take;
    };

    CommandLine(std::string program, std::string summary);

    void add(Option option);
    /// A paragraph that the help shows after the options, for what another program adds to them.
    void addNote(std::string note);
    /// False when the help was asked for. Throws UsageError.
    bool parse(const std::vector<std::string>& arguments) const;
    std::string help() const;

    /// A whole `main`: parses, then prints the help or runs the program. A failure becomes one
    /// line on stderr, with status 2 for a bad option and 1 for anything else.
    int run(int argc, char** argv, const std::function<int()>& program) const;

    /// Throws UsageError unless the text is a whole number in that range.
    static std::int64_t wholeNumber(const std::string& text, std::int64_t low, std::int64_t high);

private:
    std::string m_program;
    std::string m_summary;
    std::vector<Option> m_options;
    std::vector<std::string> m_notes;
};

} // namespace virelle
