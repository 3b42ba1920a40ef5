/*
 * Keeps the languages in one constant table and answers lookups from it. The pointers and the span
 * it gives out refer to that table, so they stay valid while the program runs and nobody has to
 * free them.
 */
#include "core/language/Languages.h"

#include <algorithm>

namespace virelle {

namespace {

// Lookups use the ids as spelled here: Chinese is found under "zw", not "zh". The order of the
// rows is the order in which getAllLanguages shows them.
constexpr LanguageInfo languages[] = {
    {"ar", "Arabic", "العربية", "ar.png"},
    {"bg", "Bulgarian", "български", "bg.png"},
    {"bs", "Bosnian", "Bosanski", "flag_of_bs.png", true},
    {"ca", "Catalan", "Català", "ca.png"},
    {"zw", "Chinese", "中文", "zw.png"},
    {"cs", "Czech", "Čeština", "cs.png", true},
    {"da", "Danish", "Dansk", "da.png"},
    {"nl", "Dutch", "Nederlands", "nl.png", true},
    {"en", "English", "English", "en.png", true},
    {"et", "Estonian", "Eesti keel", "et.png"},
    {"fi", "Finnish", "Suomen kieli", "fi.png"},
    {"fr", "French", "Français", "fr.png", true},
    {"de", "German", "Deutsch", "de.png", true},
    {"el", "Greek", "ελληνικά", "el.png"},
    {"ht", "Haitian Creole", "Kreyòl ayisyen", "ht.png"},
    {"iw", "Hebrew", "עִבְרִית ", "iw.png"},
    {"hi", "Hindi", "हिन्दी", "hi.png"},
    {"hu", "Hungarian", "Magyar", "hu.png"},
    {"id", "Indonesian", "Bahasa Indonesia", "id.png", true},
    {"it", "Italian", "Italiano", "it.png", true},
    {"ja", "Japanese", "日本語", "ja.png"},
    {"km", "Cambodia", "ប្រទេសកម្ពុជា", "km.png"},
    {"ko", "Korean", "한국어", "ko.png"},
    {"lo", "Laos", "ສປປລາວ", "lo.png"},
    {"lv", "Latvian", "latviešu valoda", "lv.png"},
    {"lt", "Lithuanian", "Lietuvių kalba", "lt.png"},
    {"ms", "Malay", "Bahasa melayu", "ms.png", true},
    {"no", "Norwegian", "Norsk", "no.png", true},
    {"fa", "Persian", "فارسی", "fa.png"},
    {"fil", "Filipino", "Pilipino", "flag_of_fil.png", true},
    {"pl", "Polish", "Polski", "pl.png", true},
    {"pt", "Portuguese", "Português", "pt.png", true},
    {"ro", "Romanian", "Limba Română", "ro.png", true},
    {"ru", "Russia", "Русский язык", "ru.png"},
    {"sk", "Slovak", "Slovenčina", "sk.png", true},
    {"sl", "Slovenian", "Slovenščina", "sl.png"},
    {"es", "Spanish", "Español", "es.png", true},
    {"sv", "Swedish", "Svenska", "sv.png", true},
    {"th", "Thai", "ภาษาไทย", "th.png"},
    {"tr", "Turkish", "Türkçe", "tr.png", true},
    {"uk", "Ukrainian", "Українська", "uk.png"},
    {"vi", "Vietnamese", "Tiếng Việt", "vi.png"},
};

} // namespace

// The match is exact, so "PT" or "pt-BR" finds nothing and gives null, which callers must expect.
const LanguageInfo* Languages::getLanguageInfo(std::string_view code) {
    const auto* const row = std::ranges::find(languages, code, &LanguageInfo::id);
    return row == std::end(languages) ? nullptr : row;
}

std::span<const LanguageInfo> Languages::getAllLanguages() {
    return languages;
}

std::vector<const LanguageInfo*> Languages::getSupportedLanguages() {
    std::vector<const LanguageInfo*> rows;
    // This list sets the order of the result. Its codes all have a row above; one without a row
    // would put a null pointer into the result, so add the row first. The optional last value of a
    // row plays no part: "ko" is listed without it.
    for (const char* code : {"en", "es", "fr", "id", "it", "ko", "lo", "pt", "ro", "ru", "vi"})
        rows.push_back(getLanguageInfo(code));
    return rows;
}

} // namespace virelle
