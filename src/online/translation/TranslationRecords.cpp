/*
 * Turns the backend's JSON replies into the translation records. The list readers share `readAll`,
 * which applies one row reader to every item and leaves out the rows it rejects. A row reader
 * rejects a row only when a field that identifies it or gives it meaning is missing; other fields
 * stay absent or get a default. Nothing is stored between calls.
 */
#include "online/translation/TranslationRecords.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

template <typename Record>
std::optional<std::vector<Record>> readAll(JsonView reply,
                                           std::optional<Record> (*read)(JsonView row)) {
    // A reply that is no list gives an absent result, while an empty list gives an empty vector.
    // Callers can thus tell a failure from having no entries.
    if (!reply.isArray())
        return std::nullopt;
    std::vector<Record> records;
    for (const JsonView row : reply.items()) {
        // One bad row does not spoil the rest: of three rows with one rejected, two are returned
        // in their order.
        if (auto record = read(row))
            records.push_back(std::move(*record));
    }
    return records;
}

std::optional<TopTranslation> readTop(JsonView row) {
    auto keyName = row["keyName"].text();
    if (!keyName)
        return std::nullopt;
    TopTranslation top{.keyName = std::move(*keyName),
                       .defaultValue = row["defaultValue"].text().value_or(""),
                       .translatedValue = row["translatedValue"].text(),
                       .like = row["like"].integer().value_or(0),
                       .ownerUsername = row["ownerUsername"].text().value_or(""),
                       .ownerDisplayName = row["ownerDisplayName"].text(),
                       .ownerName = row["ownerName"].text()};
    // A row that names a translator but no text is outside what the backend sends.
    if (top.isTranslated() && !top.translatedValue)
        top.ownerUsername.clear();
    // Clearing the owner makes `isTranslated()` false, which keeps the rule that a translated
    // entry has its text. The votes and the owner's other names stay as read.
    return top;
}

// Needs both the owner's username and the text. Votes default to 0, and language and key to empty
// strings.
std::optional<TranslationRecord> readRecord(JsonView row) {
    const JsonView owner = row["Owner"];
    auto username = owner["username"].text();
    auto value = row["Value"].text();
    if (!username || !value)
        return std::nullopt;
    return TranslationRecord{.owner = {.displayName = owner["displayName"].text(),
                                       .name = owner["Name"].text(),
                                       .username = std::move(*username)},
                             .like = row["Like"].integer().value_or(0),
                             .value = std::move(*value),
                             .language = row["Language"].text().value_or(""),
                             .key = row["LanguageKey"]["Key"].text().value_or(""),
                             .keyValue = row["LanguageKey"]["Value"].text().value_or("")};
}

// A row whose text is missing is kept, with an absent translation, so the key still has an entry
// that `noteOwnTranslation` can fill later.
std::optional<UserTranslation> readOwn(JsonView row) {
    auto keyName = row["keyName"].text();
    if (!keyName)
        return std::nullopt;
    return UserTranslation{.keyName = std::move(*keyName),
                           .translation = row["translation"]["Value"].text()};
}

// Goes by presence, not by content: `second` is used only when `first` is absent.
std::string firstOf(const std::optional<std::string>& first,
                    const std::optional<std::string>& second) {
    return first ? *first : second.value_or("");
}

} // namespace

std::string TopTranslation::ownerLabel() const {
    return firstOf(ownerDisplayName, ownerName);
}

std::string TranslationRecord::ownerLabel() const {
    return firstOf(owner.displayName, owner.name);
}

std::optional<std::vector<TopTranslation>> readTopTranslations(JsonView reply) {
    return readAll(reply, readTop);
}

std::optional<std::vector<TranslationRecord>> readTranslationRecords(JsonView reply) {
    return readAll(reply, readRecord);
}

std::optional<std::vector<UserTranslation>> readUserTranslations(JsonView reply) {
    return readAll(reply, readOwn);
}

// Only the email is required. It is what tells a translator from any other reply, as a missing
// name or language just becomes empty.
std::optional<TranslatorInfo> readTranslatorInfo(JsonView reply) {
    auto email = reply["email"].text();
    if (!email)
        return std::nullopt;
    return TranslatorInfo{.name = reply["Name"].text().value_or(""),
                          .email = std::move(*email),
                          .language = reply["Language"].text().value_or("")};
}

} // namespace virelle
