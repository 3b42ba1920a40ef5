/*
 * Checks the loaded language tables against English, and sends their texts one by one to a
 * function that the caller supplies. The import first queues its records, then sendWaiting sends
 * one and holds the next back until the answer arrives. An answer may come during the send or
 * later, and two flags keep these cases apart: one says that an answer is due, the other that the
 * sending loop is still running.
 */
#include "core/language/LanguageFileTools.h"

#include "core/language/Localizer.h"
#include "engine/base/Callback.h"
#include "engine/system/Log.h"

namespace virelle {

LanguageFileTools::LanguageFileTools(const Localizer& localizer, const Log& log)
    : m_localizer(localizer), m_log(log) {}

void LanguageFileTools::verifyLocalizedStrings() const {
    const std::string indent(5, '\t');
    const StringTable& english = m_localizer.stringTable(Localizer::english);
    for (const std::string_view code : Localizer::supportedCodes()) {
        if (code == Localizer::english)
            continue;
        m_log.debug("----------------checking language:" + std::string(code));
        const StringTable& table = m_localizer.stringTable(std::string(code));
        for (const auto& [key, text] : table) {
            // Equality is the only test, so a word that is rightly the same in both languages is
            // listed too.
            if (english.contains(key) && english.at(key) == text)
                m_log.debug(indent + "not translated:" + key + "=" + text);
        }
        // The loop above sees only keys that the language has, so the missing ones need this pass
        // over the English table.
        for (const auto& [key, text] : english) {
            if (!table.contains(key))
                m_log.debug(indent + "missing:\t" + key);
        }
    }
}

void LanguageFileTools::importLocalizedData(const std::string& email,
                                            Sender addToTranslateCommunity) {
    // A call made while a later answer is still due adds to the queue, and its sender takes over
    // the records left.
    m_send = std::move(addToTranslateCommunity);
    const StringTable& english = m_localizer.stringTable(Localizer::english);
    for (const std::string_view code : Localizer::supportedCodes()) {
        for (const auto& [key, text] : m_localizer.stringTable(std::string(code)))
            m_waiting.push_back({.userLang = std::string(code),
                                 .stringValue = text,
                                 .keyName = key,
                                 .valueText = english.contains(key) ? english.at(key) : "",
                                 .email = email});
    }
    sendWaiting();
}

// A loop, since thousands of answers that come at once would overflow the stack as a recursion.
void LanguageFileTools::sendWaiting() {
    m_isSending = true;
    while (!m_isAwaitingAnswer && !m_waiting.empty()) {
        const TranslationImport record = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (record.userLang != m_language) {
            m_language = record.userLang;
            m_log.debug("importing language:\t" + m_language);
        }
        // Set before sending, because an answer may come inside m_send and clear it; set
        // afterwards, it would stay true and stop the queue.
        m_isAwaitingAnswer = true;
        m_send(record, Callback<bool>(*this, [this, record](bool valueTranslated) {
                   m_log.debug("String " + record.valueText +
                               (valueTranslated
                                    ? " has been already translated to " + record.stringValue
                                    : " has been imported to database"));
                   m_isAwaitingAnswer = false;
                   // During the loop, clearing the flag is enough for the next round to go on.
                   // After the loop has ended, the answer has to start it again.
                   if (!m_isSending)
                       sendWaiting();
               }));
    }
    m_isSending = false;
    // The loop ends either with an answer due or with an empty queue, so no answer due means that
    // all is sent.
    if (!m_isAwaitingAnswer)
        m_log.debug("IMPORT COMPLETED");
}

} // namespace virelle
