#pragma once

#include "core/language/FontSet.h"
#include "core/language/StringKey.h"

#include <map>
#include <optional>
#include <span>
#include <string>

namespace virelle {

class ApplicationSettings;
struct Platform;

/// The texts of one language, by the name of their key.
using StringTable = std::map<std::string, std::string, std::less<>>;

/// Looks up the app's texts in the language of the interface, falling back on English.
///
///     localizer.getString(StringKey::TITLE_ERROR);
class Localizer {
public:
    static constexpr char english[] = "en";

    Localizer(const Platform& platform, ApplicationSettings& settings);

    /// The languages that the interface speaks.
    static std::span<const std::string_view> supportedCodes();
    static bool isSupported(std::string_view code);

    /// The text, starting with a capital where it starts with one of a to z.
    std::string getString(StringKey key) const;
    /// The same by a key's name; nothing when no file has it.
    std::optional<std::string> findString(std::string_view name) const;
    /// What a language's file holds, read on first use; empty when it is missing or damaged.
    const StringTable& stringTable(const std::string& code) const;

    const std::string& getLanguage() const { return m_language; }
    /// Texts on screen stay as they are until their owners look them up again.
    void setLanguage(const std::string& code, bool shouldSave = false);
    /// Takes the stored language, else the device's. Called once the settings are loaded.
    void loadSetting();
    /// The supported language that the device prefers, else English.
    std::string getSystemLanguage() const;
    /// The same without the falling back.
    std::optional<std::string> findSystemLanguage() const;

    /// The font set that can draw the current language.
    FontSet getFontConfig() const;
    /// Upper case by the rules of the current language.
    std::string toUpperCase(std::string_view text) const;

private:
    const Platform& m_platform;
    ApplicationSettings& m_settings;
    std::string m_language = english;
    mutable std::map<std::string, StringTable> m_tables;
};

} // namespace virelle
