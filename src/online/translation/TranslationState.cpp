/*
 * Looks up and updates the player's own translations in the loaded list, doing nothing while that
 * list is absent.
 */
#include "online/translation/TranslationState.h"

#include <algorithm>

namespace virelle {

std::optional<std::string> TranslationState::ownTranslationOf(const std::string& keyName) const {
    if (!userTranslations)
        return std::nullopt;
    // Entries without text are passed over, so a key that has only such entries counts as unknown.
    const auto found = std::ranges::find_if(*userTranslations, [&](const UserTranslation& entry) {
        return entry.keyName == keyName && entry.translation;
    });
    return found == userTranslations->end() ? std::nullopt : found->translation;
}

void TranslationState::noteOwnTranslation(const std::string& keyName, const std::string& value) {
    if (!userTranslations)
        return;
    // Matches by key alone, so an entry still without text gets one.
    const auto found = std::ranges::find(*userTranslations, keyName, &UserTranslation::keyName);
    if (found != userTranslations->end())
        found->translation = value;
}

} // namespace virelle
