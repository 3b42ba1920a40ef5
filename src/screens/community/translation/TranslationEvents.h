#pragma once

#include "engine/base/Handle.h"
#include "online/translation/TranslationRecords.h"

namespace virelle {

class Text;

/// A translator asks to write or change their translation of a key.
struct AddRequest {
    std::string keyName;
    /// The English text.
    std::string defaultText;
    /// The player's own translation, when it is known.
    std::optional<std::string> translated;
};

/// Somebody asks for all translations of a key.
struct TranslationsRequest {
    std::string keyName;
    /// The English text.
    std::string valueText;
    std::string valueLang;
};

/// Somebody votes for a translation, whose votes the label shows.
struct VoteEvent {
    VoteRequest request;
    Handle<Text> votes;
};

} // namespace virelle
