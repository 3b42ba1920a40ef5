/*
 * Sends each request of the translation community as a named cloud call and hands the caller a
 * typed answer. Every method passes its parameters to `doInCloud` with a lambda that holds the
 * caller's callback. When the reply comes, that lambda reads the JSON, through a reader from
 * TranslationRecords or in place, and calls back once. A reply without the needed shape becomes an
 * absent optional. No request leaves state behind here, so the methods need no order among
 * themselves.
 */
#include "online/translation/TranslationCloud.h"

#include "online/backend/ParseClient.h"
#include "online/backend/Wire.h"

namespace virelle {

void TranslationCloud::getTopTranslationByLang(const std::string& userLang,
                                               OnReply<std::vector<TopTranslation>> onList) {
    m_context.client.doInCloud("getTopTranslationByLang", {{"userLang", userLang}}, *this,
                               [onList](JsonView reply) { onList(readTopTranslations(reply)); });
}

void TranslationCloud::getAllTranslationByKeyNUser(const std::string& userLang,
                                                   const std::string& username,
                                                   OnReply<std::vector<UserTranslation>> onList) {
    m_context.client.doInCloud("getAllTranslationByKeyNUser",
                               {{"userLang", userLang}, {"username", username}}, *this,
                               [onList](JsonView reply) { onList(readUserTranslations(reply)); });
}

void TranslationCloud::getAllTranslationByKeyNLang(const std::string& userLang,
                                                   const std::string& keyName,
                                                   OnReply<std::vector<TranslationRecord>> onList) {
    m_context.client.doInCloud("getAllTranslationByKeyNLang",
                               {{"userLang", userLang}, {"keyName", keyName}}, *this,
                               [onList](JsonView reply) { onList(readTranslationRecords(reply)); });
}

void TranslationCloud::voteATranslation(const VoteRequest& vote, OnReply<int> onLike) {
    // The voter travels next to the translation's owner: key, language and owner together pick out
    // the translation that gets the vote.
    const Json parameters{{"keyName", vote.keyName},
                          {"ownerUsername", vote.ownerUsername},
                          {"userLang", vote.userLang},
                          {"voterUsername", vote.voterUsername}};
    // A reply of {"Like": 7} answers 7. Without a whole number under "Like" the answer is absent,
    // not 0, so a caller can tell a failed vote from a translation with no votes.
    m_context.client.doInCloud("voteATranslation", parameters, *this,
                               [onLike](JsonView reply) { onLike(reply["Like"].integer()); });
}

void TranslationCloud::addToTranslateCommunity(const TranslationSubmission& submission,
                                               OnReply<SubmissionReply> onReply) {
    Json parameters{{"userLang", submission.userLang},
                    {"stringValue", submission.stringValue},
                    {"keyName", submission.keyName},
                    {"valueText", submission.valueText}};
    // Added one by one, which is why `parameters` is not const here as it is in the other methods.
    setIfPresent(parameters, "username", submission.username);
    setIfPresent(parameters, "email", submission.email);
    m_context.client.doInCloud(
        "addToTranslateCommunity", parameters, *this, [onReply](JsonView reply) {
            if (!reply.isObject())
                return onReply(std::nullopt);
            // A missing flag counts as false, so the reply must then bring the stored text to be
            // accepted.
            const bool isTaken = reply["valueTranslated"].flag().value_or(false);
            auto value = reply["Value"].text();
            // A refused submission may come without text, an accepted one may not.
            // {"valueTranslated": true} gives a reply with no value, while {} gives an absent
            // reply.
            if (!isTaken && !value)
                return onReply(std::nullopt);
            onReply(SubmissionReply{.valueTranslated = isTaken, .value = std::move(value)});
        });
}

void TranslationCloud::getKeyImageByKeyName(const std::string& keyName,
                                            OnReply<ScreenshotReply> onReply) {
    m_context.client.doInCloud(
        "getKeyImageByKeyName", {{"keyName", keyName}}, *this, [onReply](JsonView reply) {
            // Keeps two outcomes apart: a reply that is no object is a failure, while an object
            // without a usable image is a valid answer with no screenshot.
            if (!reply.isObject())
                return onReply(std::nullopt);
            const JsonView image = reply["Image"];
            auto url = image["url"].text();
            auto name = image["name"].text();
            // Both halves are needed, so an image with a url but no name is answered like a key
            // without a screenshot.
            if (!url || !name)
                return onReply(ScreenshotReply{});
            onReply(ScreenshotReply{KeyImage{std::move(*url), std::move(*name)}});
        });
}

void TranslationCloud::registerUser(const TranslatorRegistration& registration,
                                    OnReply<TranslatorInfo> onTranslator) {
    // The keys are spelled as the backend takes them. Note "_name" here, and "username" against
    // the "userName" of `updateUserInfo`.
    const Json parameters{{"_name", registration.name},
                          {"email", registration.email},
                          {"password", registration.password},
                          {"username", registration.username},
                          {"userLang", registration.userLang}};
    m_context.client.doInCloud("registerUser", parameters, *this, [onTranslator](JsonView reply) {
        onTranslator(readTranslatorInfo(reply));
    });
}

void TranslationCloud::updateUserInfo(const TranslatorUpdate& update,
                                      OnReply<TranslatorUpdateReply> onReply) {
    const Json parameters{
        {"userLang", update.userLang}, {"email", update.email}, {"userName", update.userName}};
    m_context.client.doInCloud("updateUserInfo", parameters, *this, [onReply](JsonView reply) {
        // Tested before the reply is read as a translator, since this plain text has no email and
        // would otherwise end as a failure. For an object `text()` does not equal it, and reading
        // goes on.
        if (reply.text() == "NO_EMAIL")
            return onReply(TranslatorUpdateReply{.noEmail = true});
        auto translator = readTranslatorInfo(reply);
        // With this check, a delivered reply has either `noEmail` set or a translator.
        if (!translator)
            return onReply(std::nullopt);
        onReply(TranslatorUpdateReply{.translator = std::move(translator)});
    });
}

} // namespace virelle
