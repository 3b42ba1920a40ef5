/*
 * Rewrites JSON language files line by line, so that lines not concerned keep their place and
 * order. An edit runs in three steps: readLayout accepts a file only in the expected layout,
 * replaceTexts or appendMissing builds the whole new text in memory and parses it again, and
 * replace writes it. The two static functions touch no file and work on a text alone. The printing
 * functions only read and compare. Failures are printed rather than thrown or returned, so work on
 * several languages goes on after one of them fails.
 */
#include "core/language/LanguageFileEditor.h"

#include "core/JsonTools.h"
#include "core/language/Localizer.h"
#include "engine/io/Json.h"
#include "engine/io/Text.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>

namespace virelle {

namespace {

/// The file's lines, without their breaks.
struct Lines {
    std::vector<std::string> lines;

    // A final break opens no further line: "a" and "a\n" both give one line, while "a\n\n" gives
    // two, the second empty. A carriage return stays at the end of its line, so later steps have
    // to allow for it.
    explicit Lines(const std::string& text) {
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                lines.push_back(text.substr(start));
                return;
            }
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
};

// The dump adds the quotes and escapes what JSON requires, so a text with a quote or a backslash
// in it still makes one valid value.
std::string jsonString(const std::string& text) {
    return Json(text).dump();
}

// The carriage return counts as a blank, or a comma before a Windows line end would be missed. A
// line of blanks alone becomes empty.
std::string withoutTrailingBlanks(std::string_view line) {
    const auto end = line.find_last_not_of(" \t\r");
    return std::string(line.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

/// The key of a line that holds exactly one member, with or without its comma.
std::optional<std::string> memberKey(const std::string& line) {
    std::string member = withoutTrailingBlanks(line);
    if (member.ends_with(','))
        member.pop_back();
    // Braces turn the line into an object of its own that the parser can judge: "A" : "x" becomes
    // {"A" : "x"} and yields A. A blank line makes an empty object and so gives no key, as does a
    // line with two different keys.
    const auto object = parseJson("{" + member + "}");
    if (!object || !object->is_object() || object->size() != 1)
        return std::nullopt;
    return object->begin().key();
}

bool isBlank(const std::string& line) {
    return trim(line).empty();
}

/// Where the closing brace stands, when the text is one object of one member a line.
std::optional<std::size_t> closingLine(const std::string& text, const Lines& lines) {
    // The whole text is parsed as well as its lines, because memberKey accepts a line with or
    // without its comma and so cannot notice one missing between two members.
    const auto object = parseJson(text);
    if (!object || !object->is_object() || lines.lines.empty() || trim(lines.lines[0]) != "{")
        return std::nullopt;
    std::size_t last = lines.lines.size() - 1;
    while (last > 0 && isBlank(lines.lines[last]))
        --last;
    if (last == 0 || trim(lines.lines[last]) != "}")
        return std::nullopt;
    // A value spread over several lines fails here, since its first line alone is no complete
    // member. The editing functions rely on this when they treat a line as a whole entry.
    for (std::size_t i = 1; i < last; ++i) {
        if (!isBlank(lines.lines[i]) && !memberKey(lines.lines[i]))
            return std::nullopt;
    }
    return last;
}

bool isObject(const std::string& text) {
    const auto object = parseJson(text);
    return object && object->is_object();
}

} // namespace

// Looked up by key in replaceTexts. A key that the file lacks is passed over, not added.
const std::vector<LanguageFileEditor::Entry> LanguageFileEditor::bosnianTexts{
    {"TITLE_RANK", "Rang"},
    {"TITLE_RANK_IN_COUNTRY", "Rang #<number> u"},
    {"LABEL_FRIEND", "Prijatelj"},
    {"LABEL_COUNTRY", "Zemlja"},
    {"LABEL_ALL", "Sav"},
    {"TITLE_LOGIN_TO_SHARE", "Prijava napraviti svoj dijeljenje privlačnijim"},
    {"CONTENT_LOGIN_TO_SHARE",
     "Ako se prijavite, post pokazuje svoje rezultate, ime i sliku profila."},
    {"QUESTION_LOGIN_NOW", "Želite li sada da se prijavim?"},
    {"TITLE_DEFINE_NAME", "Da, moje ime je"},
    {"TITLE_DONT_SHOW_NAME", "Ne pokazuju moje ime"},
    {"CONTENT_SHARE_TO_FRIEND",
     "Sjajno! Ja rangiran broj <number1> sa <number2> poena. možete li mi pobijediti?"},
    {"TITLE_BEST_SCORE_IN_COUNTRY", "NAJBOLJI REZULTAT U"},
    {"TITLE_TOP_SCORE_IN_COUNTRY", "VRHUNSKE REZULTATE U"},
    {"QUESTION_SHOW_NAME", "Da li želite da pokažete vaše ime?"},
    {"LABEL_SHOW_OFF", "Šou"},
};

// English texts, added as they are to the languages that lack the keys. Both keys also stand in
// bosnianTexts, so once appendKeys has added them to the Bosnian file, editLanguageKey can put the
// Bosnian wording in.
const std::vector<LanguageFileEditor::Entry> LanguageFileEditor::newEntries{
    {"QUESTION_SHOW_NAME", "Do you want to show off your name?"},
    {"LABEL_SHOW_OFF", "Show off"},
};

LanguageFileEditor::LanguageFileEditor(Path folder, Print print)
    : m_folder(std::move(folder)), m_print(std::move(print)) {}

std::optional<LanguageFileEditor::Edit>
LanguageFileEditor::replaceTexts(const std::string& text, std::span<const Entry> entries) {
    Lines lines(text);
    const auto closing = closingLine(text, lines);
    if (!closing)
        return std::nullopt;
    Edit edit;
    for (std::size_t i = 1; i < *closing; ++i) {
        std::string& line = lines.lines[i];
        const auto key = memberKey(line);
        if (!key)
            continue;
        const auto entry = std::ranges::find(entries, *key, &Entry::key);
        if (entry == entries.end())
            continue;
        // Keeps the line up to the colon and the one blank after it. In a line that starts with a
        // tab and goes on "LABEL_ALL" : "All", the colon is at 13, so the first 15 characters stay
        // and "Sav" follows. Without that blank the old opening quote would be kept too, and the
        // parse at the end refuses the result.
        const std::size_t afterColon = line.find(':', line.find('"' + *key + '"')) + 2;
        // Has to be read before the next statement overwrites the line.
        const bool hasComma = withoutTrailingBlanks(line).ends_with(',');
        line = line.substr(0, afterColon) + jsonString(entry->text) + (hasComma ? "," : "");
        // Noted even if the line already held this text, so the keys alone do not tell whether the
        // file differs.
        edit.keys.push_back(*key);
    }
    // Every line is written with a break, and nothing more: a second run leaves the file byte for
    // byte as the first left it.
    for (const std::string& line : lines.lines)
        edit.text += line + "\n";
    if (!isObject(edit.text))
        return std::nullopt;
    return edit;
}

std::optional<LanguageFileEditor::Edit>
LanguageFileEditor::appendMissing(const std::string& text, std::span<const Entry> entries) {
    Lines lines(text);
    const auto closing = closingLine(text, lines);
    if (!closing)
        return std::nullopt;
    // Can be dereferenced because closingLine has already parsed the same text as an object.
    const Json object = *parseJson(text);
    std::vector<Entry> missing;
    std::ranges::copy_if(entries, std::back_inserter(missing),
                         [&](const Entry& entry) { return !object.contains(entry.key); });
    Edit edit;
    // Hands back the text byte for byte, not rebuilt from its lines, and the empty key list tells
    // appendKeys to write nothing.
    if (missing.empty()) {
        edit.text = text;
        return edit;
    }

    // The entries keep their lines, blank ones included; the last of them gains a comma.
    std::vector<std::string> kept(lines.lines.begin(), lines.lines.begin() + *closing);
    // Searches backwards for the last line that is not blank. The range stops short of the first
    // line, the opening brace, so an object without members gets no comma after its brace.
    auto lastEntry = std::find_if_not(kept.rbegin(), std::prev(kept.rend()), isBlank);
    if (lastEntry != std::prev(kept.rend()) && !withoutTrailingBlanks(*lastEntry).ends_with(','))
        *lastEntry = withoutTrailingBlanks(*lastEntry) + ",";
    std::string result;
    for (const std::string& line : kept)
        result += line + "\n";
    result += "\n";
    for (std::size_t i = 0; i < missing.size(); ++i) {
        // The blank after the colon is the one that replaceTexts counts on. With two missing
        // entries the first gets a comma and the second, now the last member, none.
        result += "\t" + jsonString(missing[i].key) + " : " + jsonString(missing[i].text) +
                  (i + 1 < missing.size() ? "," : "") + "\n";
        edit.keys.push_back(missing[i].key);
    }
    // The old closing line was not among the kept ones, so the brace is written anew; blank lines
    // that followed it are dropped.
    result += "}";
    if (!isObject(result))
        return std::nullopt;
    edit.text = std::move(result);
    return edit;
}

int LanguageFileEditor::editLanguageKey() const {
    constexpr std::string_view bosnian = "bs";
    int edited = 0;
    // Both calls print their own reason when they fail, and the summary below then reports 0
    // lines.
    if (const auto text = readLayout(bosnian); text && isWritable()) {
        if (const auto edit = replaceTexts(*text, bosnianTexts)) {
            for (const std::string& key : edit->keys)
                m_print("\nfound key: \t" + key);
            edited = static_cast<int>(edit->keys.size());
            // Compares whole texts, so a repeated run that finds the same keys does not write the
            // file again.
            if (edit->text != *text)
                replace(bosnian, edit->text);
        } else {
            // The layout was accepted by readLayout, so what failed here is the parse of the
            // edited text.
            m_print("lang/bs.json would no longer be one JSON object: left as it was");
        }
    }
    m_print("\n---------------------\neditLanguageKey done\nlang = bs\nedited " +
            std::to_string(edited) + " lines\n---------------------\n");
    return edited;
}

void LanguageFileEditor::appendKeys() const {
    if (!isWritable())
        return;
    for (const std::string_view code : Localizer::supportedCodes()) {
        const auto text = readLayout(code);
        if (!text)
            continue;
        const auto edit = appendMissing(*text, newEntries);
        if (!edit)
            m_print("lang/" + std::string(code) + ".json would break: left as it was");
        else if (!edit->keys.empty())
            replace(code, edit->text);
    }
    m_print("save done");
}

void LanguageFileEditor::printMissingKeys() const {
    constexpr std::string_view order[] = {
        "pt", "es", "id", "ru", "fr", "vi",  "ar", "bg", "cs", "de", "it", "ja", "km", "ko",
        "lo", "ms", "nl", "tr", "pl", "fil", "ro", "no", "bs", "sv", "sk", "th", "uk", "zw"};
    m_print("verify tranlated strings");
    // An unreadable file is treated as an empty text, which is no JSON object, and so ends in the
    // same message as a broken one.
    const auto english = parseJson(readFile(fileOf("en")).value_or(""));
    if (!english || !english->is_object())
        return m_print("lang/en.json cannot be read");
    for (const std::string_view code : order) {
        const auto language = parseJson(readFile(fileOf(code)).value_or(""));
        m_print(std::string(code));
        if (!language || !language->is_object()) {
            m_print("\t cannot be read");
            continue;
        }
        // Goes through the English keys only; a key that just the translation has is not reported.
        for (const auto& [key, text] : english->items()) {
            if (!language->contains(key))
                m_print("\t missing:" + key);
        }
        m_print("");
    }
}

void LanguageFileEditor::printEnglish() const {
    const auto english = parseJson(readFile(fileOf("en")).value_or(""));
    if (!english || !english->is_object())
        return m_print("lang/en.json cannot be read");
    m_print(tableToString(*english).value_or(""));
    for (const auto& [key, text] : english->items())
        m_print(text.is_string() ? text.get<std::string>() : text.dump());
}

Path LanguageFileEditor::fileOf(std::string_view code) const {
    return m_folder / (std::string(code) + ".json");
}

std::optional<std::string> LanguageFileEditor::readLayout(std::string_view code) const {
    const std::string name = "lang/" + std::string(code) + ".json";
    auto text = readFile(fileOf(code));
    if (!text)
        m_print(name + " cannot be read: left as it was");
    else if (!closingLine(*text, Lines(*text)))
        m_print(name + " is not one JSON object of one member a line: left as it was");
    else
        return text;
    return std::nullopt;
}

/// A folder marked read-only is refused even where this process could write it anyway.
bool LanguageFileEditor::isWritable() const {
    using enum std::filesystem::perms;
    std::error_code error;
    const auto permissions = std::filesystem::status(m_folder, error).permissions();
    const bool isMarkedWritable =
        (permissions & (owner_write | group_write | others_write)) != none;
    // The permission bits tell how the folder is marked, and access tells whether this process may
    // write there. Both must agree, and a failed status counts as not writable.
    if (!error && isMarkedWritable && ::access(m_folder.c_str(), W_OK) == 0)
        return true;
    m_print("the language folder cannot be written: no file changed");
    return false;
}

void LanguageFileEditor::replace(std::string_view code, const std::string& text) const {
    if (const std::error_code error = writeFileAtomically(fileOf(code), text))
        m_print("lang/" + std::string(code) + ".json cannot be replaced: " + error.message());
}

} // namespace virelle
