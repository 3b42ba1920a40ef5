#pragma once

#include "online/translation/TranslationRecords.h"

namespace virelle {

/// What the translation community has fetched, kept for the whole run.
struct TranslationState {
    /// The strings of the language that the community was last opened for.
    std::vector<TopTranslation> topList;
    /// The player's own translations in their language. Absent until loaded, or when the reply
    /// was no list: then it matches no key.
    std::optional<std::vector<UserTranslation>> userTranslations;

    /// The player's own text for that key, when it is known.
    std::optional<std::string> ownTranslationOf(const std::string& keyName) const;
    /// Gives the key's entry its new text. A key without an entry waits for the next reload.
    void noteOwnTranslation(const std::string& keyName, const std::string& value);
};

} // namespace virelle
