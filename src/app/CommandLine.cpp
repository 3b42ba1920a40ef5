/*
 * Turns the typed arguments into calls on a table of options, and writes the help from the same
 * table. A program fills the table with add() and addNote(), then calls run(), which parses and
 * starts the program or prints the help. Each option's take function checks its own value and
 * throws only the phrase for what it expected; parse() adds the option and the typed text.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace virelle {

namespace {

constexpr int usageStatus = 2;

std::string helpLine(std::string usage, const std::string& help) {
    constexpr std::size_t helpColumn = 24;
    // Pads to column 24 but keeps at least one space: 10 characters grow to 24, and 30 grow to 31.
    usage.resize(std::max(usage.size() + 1, helpColumn), ' ');
    return "  " + usage + help + "\n";
}

} // namespace

CommandLine::CommandLine(std::string program, std::string summary)
    : m_program(std::move(program)), m_summary(std::move(summary)) {}

void CommandLine::add(Option option) {
    m_options.push_back(std::move(option));
}

void CommandLine::addNote(std::string note) {
    m_notes.push_back(std::move(note));
}

bool CommandLine::parse(const std::vector<std::string>& arguments) const {
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& name = *next++;
        if (name == "--help" || name == "-h")
            return false;
        const auto option = std::ranges::find(m_options, name, &Option::name);
        if (option == m_options.end())
            throw UsageError("unknown option " + name);
        // An empty word or one that starts with two dashes counts as a missing value, so "--size
        // --dpi 300" complains about --size. A single dash passes, so "-5" reaches take.
        const bool takesValue = !option->value.empty();
        if (takesValue && (next == arguments.end() || next->empty() || next->starts_with("--")))
            throw UsageError(name + " needs a value: " + option->value);
        const std::string value = takesValue ? *next++ : "";
        try {
            option->take(value);
        } catch (const UsageError& expected) {
            // For example "--dpi 20: expected a whole number from 50 to 2000".
            throw UsageError(name + " " + value + ": expected " + expected.what());
        }
    }
    return true;
}

std::string CommandLine::help() const {
    std::string text = "Usage: " + m_program + " [options]\n" + m_summary + "\n\n";
    for (const Option& option : m_options)
        text += helpLine(option.name + " " + option.value, option.help);
    text += helpLine("--help, -h", "show this text");
    for (const std::string& note : m_notes)
        text += "\n" + note + "\n";
    return text;
}

int CommandLine::run(int argc, char** argv, const std::function<int()>& program) const {
    try {
        if (parse({argv + 1, argv + argc}))
            return program();
        std::fputs(help().c_str(), stdout);
        return EXIT_SUCCESS;
    } catch (const UsageError& error) {
        // UsageError is itself a std::exception, so it must be caught before the general case to
        // get its own status.
        std::fprintf(stderr, "%s: %s (see --help)\n", m_program.c_str(), error.what());
        return usageStatus;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", m_program.c_str(), error.what());
        return EXIT_FAILURE;
    }
}

std::int64_t CommandLine::wholeNumber(const std::string& text, std::int64_t low,
                                      std::int64_t high) {
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign. Empty or overflowing text sets the error,
    // and "12x" stops before the end, so all of these are refused.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || number < low || number > high)
        throw UsageError("a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high));
    return number;
}

} // namespace virelle
