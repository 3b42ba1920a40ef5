#pragma once

#include "engine/io/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace virelle {

// What the translation community's backend sends and takes.

/// One interface string of a language, with the translation that has the most votes.
struct TopTranslation {
    std::string keyName;
    /// The English text.
    std::string defaultValue;
    /// There whenever `ownerUsername` is not empty.
    std::optional<std::string> translatedValue;
    int like = 0;
    /// Empty while the key has no translation.
    std::string ownerUsername;
    std::optional<std::string> ownerDisplayName;
    std::optional<std::string> ownerName;

    bool isTranslated() const { return !ownerUsername.empty(); }
    /// The translator's display name, else their name, else nothing.
    std::string ownerLabel() const;
};

/// One translation of one key.
struct TranslationRecord {
    struct Owner {
        std::optional<std::string> displayName;
        std::optional<std::string> name;
        std::string username;
    };

    Owner owner;
    int like = 0;
    std::string value;
    std::string language;
    std::string key;
    /// The key's English text.
    std::string keyValue;

    std::string ownerLabel() const;
};

/// A translator's own translation of a key.
struct UserTranslation {
    std::string keyName;
    std::optional<std::string> translation;
};

/// A registered translator.
struct TranslatorInfo {
    std::string name;
    std::string email;
    std::string language;
};

/// Where a key's screenshot is downloaded from, and the file name under which it is kept.
struct KeyImage {
    std::string url;
    std::string name;
};

struct ScreenshotReply {
    /// Absent when the key has no screenshot.
    std::optional<KeyImage> image;
};

struct SubmissionReply {
    /// Another translator has already given that very text.
    bool valueTranslated = false;
    /// The text as stored.
    std::optional<std::string> value;
};

struct TranslatorUpdateReply {
    /// No translator is registered yet, so the caller registers one.
    bool noEmail = false;
    std::optional<TranslatorInfo> translator;
};

struct VoteRequest {
    std::string keyName;
    /// Whose translation gets the vote.
    std::string ownerUsername;
    std::string userLang;
    std::string voterUsername;
};

/// A translation as typed. Either `username` names the translator, or the import tool's `email`.
struct TranslationSubmission {
    std::string userLang;
    std::string stringValue;
    std::string keyName;
    std::optional<std::string> username;
    /// The key's English text.
    std::string valueText;
    std::optional<std::string> email;
};

struct TranslatorRegistration {
    std::string name;
    std::string email;
    std::string password;
    std::string username;
    std::string userLang;
};

struct TranslatorUpdate {
    std::string userLang;
    std::string email;
    std::string userName;
};

/// Each is absent when the reply is not of its shape.
std::optional<std::vector<TopTranslation>> readTopTranslations(JsonView reply);
std::optional<std::vector<TranslationRecord>> readTranslationRecords(JsonView reply);
std::optional<std::vector<UserTranslation>> readUserTranslations(JsonView reply);
std::optional<TranslatorInfo> readTranslatorInfo(JsonView reply);

} // namespace virelle
