#pragma once

#include "engine/base/Owner.h"

#include <deque>
#include <functional>
#include <string>

namespace virelle {

class Localizer;
class Log;

/// One text on its way to the translation community.
struct TranslationImport {
    std::string userLang;
    std::string stringValue;
    std::string keyName;
    /// The English text of the key.
    std::string valueText;
    /// The translation administrator's address.
    std::string email;
};

/// A developer's operations on all the language files. They report to the debug log.
class LanguageFileTools : private Owner {
public:
    /// Sends one record, and says when it is done whether the text had a translation already.
    using Sender = std::function<void(const TranslationImport&,
                                      std::function<void(bool valueTranslated)> onSent)>;

    LanguageFileTools(const Localizer& localizer, const Log& log);

    /// Lists the texts that each language lacks, or has still in English.
    void verifyLocalizedStrings() const;
    /// Sends every text of every language, each when the one before is done.
    void importLocalizedData(const std::string& email, Sender addToTranslateCommunity);

private:
    void sendWaiting();

    const Localizer& m_localizer;
    const Log& m_log;
    Sender m_send;
    std::deque<TranslationImport> m_waiting;
    /// The language of the latest record sent.
    std::string m_language;
    bool m_isAwaitingAnswer = false;
    bool m_isSending = false;
};

} // namespace virelle
