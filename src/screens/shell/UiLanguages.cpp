/*
 * Holds the fixed table of interface languages and answers lookups by language code. The flag and
 * name lookups both go through `indexOf`, so an unknown code is handled in one place and comes
 * back as an empty optional.
 */
#include "screens/shell/UiLanguages.h"

#include "core/Utilities.h"

#include <algorithm>

namespace virelle::uiLanguages {

namespace {

// The order is the one the picker shows, and `indexOf` returns positions in it, so moving a row
// changes the indices. The table is built during static initialisation; code that runs that early
// in another source file must not count on it.
const std::vector<UiLanguage> languages = {
    {"en", "English", "English", "flag_english.png"},
    {"pt", "Portuguese", "Português", "flag_brazil.png"},
    {"es", "Spanish", "Español", "flag_spanish.png"},
    {"id", "Indonesian", "Bahasa Indonesia", "flag_indonesia.png"},
    {"ru", "Russian", "русский", "flag_russia.png"},
    {"fr", "French", "Français", "flag_france.png"},
    {"vi", "Vietnamese", "Tiếng Việt", "flag_vietnam.png"},
    {"ar", "Arabic", "العربية", "flag_of_ar.png"},
    {"bg", "Bulgarian", "български", "flag_of_bg.png"},
    {"cs", "Czech", "Čeština", "flag_of_cs.png"},
    {"de", "German", "Deutsch", "flag_of__de.png"},
    {"it", "Italian", "Italiano", "flag_italy.png"},
    {"ja", "Japanese", "日本語", "flag_of_ja.png"},
    {"km", "Cambodia", "ប្រទេសកម្ពុជា", "flag_of_km.png"},
    {"ko", "Korean", "한국어", "flag_korean.png"},
    {"lo", "Laos", "ສປປລາວ", "flag_of_lo.png"},
    {"ms", "Malay", "Bahasa melayu", "flag_of_ms.png"},
    {"nl", "Dutch", "Nederlands", "flag_of_nl.png"},
    {"tr", "Turkish", "Türkçe", "flag_of_tr.png"},
    {"pl", "Polish", "Polski", "flag_of_pl.png"},
    {"fil", "Filipino", "Pilipino", "flag_of_fil.png"},
    {"ro", "Romanian", "Limba Română", "flag_of_ro.png"},
    {"no", "Norwegian", "Norsk", "flag_of_no.png"},
    {"bs", "Bosnian", "Bosanski", "flag_of_bs.png"},
    {"sv", "Swedish", "Svenska", "flag_of_sv.png"},
    {"sk", "Slovak", "Slovenčina", "flag_of_sk.png"},
    {"th", "Thai", "ภาษาไทย", "flag_of_th.png"},
    {"uk", "Ukrainian", "Українська", "flag_of_uk.png"},
    {"zw", "Chinese", "中文", "flag_of_zw.png"},
};

} // namespace

const std::vector<UiLanguage>& getLanguageInfo() {
    return languages;
}

// Compares the whole code, case included, and takes the first match: "en" gives 0 and "fr" gives
// 5, while "FR" gives nothing.
std::optional<std::size_t> indexOf(std::string_view code) {
    const auto found = std::ranges::find(languages, code, &UiLanguage::code);
    if (found == languages.end())
        return std::nullopt;
    return found - languages.begin();
}

std::optional<std::string> getFlag(std::string_view code) {
    const auto index = indexOf(code);
    // The index came from the same table, so it is in range here. The explicit optional gives both
    // branches a common type.
    return index ? std::optional(imageDir + languages[*index].flag) : std::nullopt;
}

std::optional<std::string> getEngName(std::string_view code) {
    const auto index = indexOf(code);
    return index ? std::optional(languages[*index].engName) : std::nullopt;
}

} // namespace virelle::uiLanguages
