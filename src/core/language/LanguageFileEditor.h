#pragma once

#include "engine/io/Files.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace virelle {

/// A developer's rewriting tools for the language files of a writable resource folder. A file is
/// changed only when it is one JSON object with one member a line, and stays so afterwards; it is
/// replaced whole or not at all. Every outcome, and every file left alone, goes to `print`.
class LanguageFileEditor {
public:
    struct Entry {
        std::string key;
        std::string text;
    };
    using Print = std::function<void(const std::string&)>;

    LanguageFileEditor(Path folder, Print print);

    /// Puts the Bosnian texts of fifteen keys in place, and says how many lines it changed.
    int editLanguageKey() const;
    /// Adds to every language the entries that it lacks.
    void appendKeys() const;
    /// Lists, per language, the English keys that its file lacks.
    void printMissingKeys() const;
    /// Prints the English file, then each of its texts on a line.
    void printEnglish() const;

    /// The texts of the entries whose keys are among `entries`, and the keys of the lines changed,
    /// in file order. Nothing when the text is not in the layout of one member a line.
    struct Edit {
        std::string text;
        std::vector<std::string> keys;
    };
    static std::optional<Edit> replaceTexts(const std::string& text,
                                            std::span<const Entry> entries);
    /// The text with the entries that it lacks added at its end, and their keys; nothing for a
    /// broken layout.
    static std::optional<Edit> appendMissing(const std::string& text,
                                             std::span<const Entry> entries);

    static const std::vector<Entry> bosnianTexts;
    static const std::vector<Entry> newEntries;

private:
    Path fileOf(std::string_view code) const;
    std::optional<std::string> readLayout(std::string_view code) const;
    bool isWritable() const;
    void replace(std::string_view code, const std::string& text) const;

    Path m_folder;
    Print m_print;
};

} // namespace virelle
