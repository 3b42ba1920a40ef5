/*
 * Finds the app's texts by key and decides which language they come in. A language's table is read
 * from its JSON file when first asked for and then kept, so later lookups need no file. The
 * current language comes from the settings or the device, and each change is copied into the
 * settings. It also determines the font set and the rules for upper case.
 */
#include "core/language/Localizer.h"

#include "core/JsonTools.h"
#include "core/language/Languages.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "engine/io/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace virelle {

namespace {

constexpr std::string_view codes[] = {"ar", "bg", "bs", "cs", "de", "en", "es", "fil", "fr", "id",
                                      "it", "ja", "km", "ko", "lo", "ms", "nl", "no",  "pl", "pt",
                                      "ro", "ru", "sk", "sv", "th", "tr", "uk", "vi",  "zw"};

std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

} // namespace

Localizer::Localizer(const Platform& platform, ApplicationSettings& settings)
    : m_platform(platform), m_settings(settings) {}

std::span<const std::string_view> Localizer::supportedCodes() {
    return codes;
}

bool Localizer::isSupported(std::string_view code) {
    return std::ranges::find(codes, code) != std::end(codes);
}

std::string Localizer::getString(StringKey key) const {
    return findString(nameOf(key)).value_or("");
}

std::optional<std::string> Localizer::findString(std::string_view name) const {
    // A key missing from the current language falls through to English on its own, so a
    // half-translated file still works text by text.
    for (const std::string& code : {m_language, std::string(english)}) {
        const StringTable& table = stringTable(code);
        if (const auto entry = table.find(name); entry != table.end())
            return capitalised(entry->second);
    }
    return std::nullopt;
}

const StringTable& Localizer::stringTable(const std::string& code) const {
    // The empty table goes in before the file is read, so a missing or damaged file is not tried
    // again. Map nodes stay put, which keeps references returned earlier valid as more tables are
    // added.
    const auto [entry, isNew] = m_tables.try_emplace(code);
    // An unsupported code gets an empty table without touching a file.
    if (isNew && isSupported(code)) {
        const Path file = m_platform.folders.resources / "lang" / (code + ".json");
        const auto json = decodeFile(file, m_platform.log);
        for (const auto& [name, text] : JsonView(json).members()) {
            if (text.isText())
                entry->second[name] = *text.text();
        }
    }
    return entry->second;
}

void Localizer::setLanguage(const std::string& code, bool shouldSave) {
    m_language = code;
    m_settings.language = code;
    if (shouldSave)
        m_settings.saveSettings();
}

void Localizer::loadSetting() {
    // The device's language also lands in the settings here, but only in memory, since nothing is
    // saved.
    setLanguage(m_settings.language.value_or(getSystemLanguage()));
}

std::string Localizer::getSystemLanguage() const {
    return findSystemLanguage().value_or(english);
}

std::optional<std::string> Localizer::findSystemLanguage() const {
    const SystemInfo& system = m_platform.system;
    if (system.isSimulator)
        return english;
    // The locale's language is tried before the interface's, in lower case because the supported
    // codes are.
    for (const std::string& preference : {system.localeLanguage(), system.interfaceLanguage}) {
        if (std::string code = toLowerCase(preference); isSupported(code))
            return code;
    }
    return std::nullopt;
}

FontSet Localizer::getFontConfig() const {
    const LanguageInfo* const info = Languages::getLanguageInfo(m_language);
    return info && info->supportDefaultFont ? defaultFont() : universalFont();
}

std::string Localizer::toUpperCase(std::string_view text) const {
    return virelle::toUpperCase(text, m_platform.system.isSimulator ? "" : m_language);
}

} // namespace virelle
