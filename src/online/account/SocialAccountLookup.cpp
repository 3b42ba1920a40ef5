/*
 * Looks up an account that is known by its Facebook id alone, asking the backend for its scores
 * and the picture downloads for its avatar. Both requests receive this object as their owner.
 */
#include "online/account/SocialAccountLookup.h"

#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/download/PictureDownloads.h"

#include <nlohmann/json.hpp>

namespace virelle {

void SocialAccountLookup::getInfoByFacebookId(const std::string& facebookId,
                                              Callback<JsonView> onInfo) {
    m_context.client.doInCloud("getInfoByFacebookId", {{"facebookId", facebookId}}, *this,
                               [onInfo](JsonView result) { onInfo(result); });
}

void SocialAccountLookup::downloadAvatar(const std::string& facebookId,
                                         Callback<const std::optional<Path>&> onDone) {
    const auto avatar =
        m_context.user.getAvatar({.providerId = Provider::Facebook, .facebookId = facebookId});
    // No avatar comes back when the id does not make a safe file name; the callback then runs
    // before this method returns.
    if (!avatar)
        return onDone(std::nullopt);
    m_pictures.fetch(
        {.folder = Avatar::folder, .filename = avatar->filename, .url = avatar->url}, *this,
        [onDone](const Path& file) { onDone(file); }, [onDone] { onDone(std::nullopt); });
}

} // namespace virelle
