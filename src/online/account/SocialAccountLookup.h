#pragma once

#include "engine/base/Callback.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "online/backend/BackendContext.h"

#include <optional>
#include <string>

namespace virelle {

class PictureDownloads;

/// What the backend and the social network tell of an account known only by its social-network
/// id. Each operation answers once, also after a failure.
class SocialAccountLookup : Owner {
public:
    SocialAccountLookup(const BackendContext& context, PictureDownloads& pictures)
        : m_context(context), m_pictures(pictures) {}

    /// The backend's answer, {records: [the account's best scores]}, or nothing after a failure.
    void getInfoByFacebookId(const std::string& facebookId, Callback<JsonView> onInfo);
    /// Keeps the account's picture in the avatars folder, and tells where, or nothing.
    void downloadAvatar(const std::string& facebookId, Callback<const std::optional<Path>&> onDone);

private:
    BackendContext m_context;
    PictureDownloads& m_pictures;
};

} // namespace virelle
