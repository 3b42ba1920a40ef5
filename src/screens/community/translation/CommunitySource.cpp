/*
 * Passes the community's requests to the cloud and keeps the fetched lists in the shared
 * TranslationState.
 */
#include "screens/community/translation/CommunitySource.h"

#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/translation/TranslationState.h"

namespace virelle {

void CommunitySource::getTopTranslationByLang(const std::string& userLang, const Owner& owner,
                                              std::function<void(bool)> done) {
    TranslationState& state = m_online.translations;
    // The callback captures the state and not the source, because the request belongs to the given
    // owner and may outlast the source.
    m_online.parseCloud.getTopTranslationByLang(
        userLang, owner, [&state, done](const std::optional<std::vector<TopTranslation>>& list) {
            // A failed fetch leaves the earlier list in place, and `done` then gets true, for an
            // error.
            if (list)
                state.topList = *list;
            if (done)
                done(!list);
        });
}

void CommunitySource::getAllTranslationByKeyNUser(const std::string& userLang,
                                                  const std::string& username) {
    TranslationState& state = m_online.translations;
    m_online.parseCloud.getAllTranslationByKeyNUser(
        userLang, username, *this,
        [&state](const std::optional<std::vector<UserTranslation>>& own) {
            // Stored even when the fetch failed, so here a failure replaces the earlier
            // translations by nothing.
            state.userTranslations = own;
        });
}

LanguageFileTools::Sender CommunitySource::importSender() {
    // The sender captures the source, so it must not be called after the source is gone.
    return [this](const TranslationImport& text, std::function<void(bool)> onSent) {
        m_online.parseCloud.addToTranslateCommunity(
            {.userLang = text.userLang,
             .stringValue = text.stringValue,
             .keyName = text.keyName,
             .valueText = text.valueText,
             .email = text.email},
            *this, [onSent](const std::optional<SubmissionReply>& reply) {
                // A reply alone is not enough: its valueTranslated must be set too.
                onSent(reply && reply->valueTranslated);
            });
    };
}

} // namespace virelle
