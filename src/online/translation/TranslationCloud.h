#pragma once

#include "engine/base/Callback.h"
#include "online/backend/BackendContext.h"
#include "online/translation/TranslationRecords.h"

namespace virelle {

/// The backend's translation community. Each reply is absent when the request failed.
///
/// The backend takes the sender from the signed-in session, so a request names no one who could
/// be somebody else.
class TranslationCloud : Owner {
public:
    template <typename T>
    using OnReply = Callback<const std::optional<T>&>;

    explicit TranslationCloud(const BackendContext& context) : m_context(context) {}

    void getTopTranslationByLang(const std::string& userLang,
                                 OnReply<std::vector<TopTranslation>> onList);
    void getAllTranslationByKeyNUser(const std::string& userLang, const std::string& username,
                                     OnReply<std::vector<UserTranslation>> onList);
    void getAllTranslationByKeyNLang(const std::string& userLang, const std::string& keyName,
                                     OnReply<std::vector<TranslationRecord>> onList);
    /// Answers the translation's votes after this one.
    void voteATranslation(const VoteRequest& vote, OnReply<int> onLike);
    void addToTranslateCommunity(const TranslationSubmission& submission,
                                 OnReply<SubmissionReply> onReply);
    void getKeyImageByKeyName(const std::string& keyName, OnReply<ScreenshotReply> onReply);
    void registerUser(const TranslatorRegistration& registration,
                      OnReply<TranslatorInfo> onTranslator);
    void updateUserInfo(const TranslatorUpdate& update, OnReply<TranslatorUpdateReply> onReply);

private:
    BackendContext m_context;
};

} // namespace virelle
