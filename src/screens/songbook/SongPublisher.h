#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Signal.h"

#include <optional>
#include <string>

namespace virelle {

class Group;
struct Services;
struct SongRecord;
struct SongUpload;

/// Publishes one of the player's files to the community: has them sign in, asks for a title and an
/// author, uploads the file and registers it. A failed upload ends the flow without a word.
class SongPublisher : private Owner {
public:
    /// Clears the screen for the sign-in popup, then calls back.
    using MakeRoom = std::function<void(Action then)>;

    /// The popups open in `view`, which must outlive the publisher.
    SongPublisher(Services& services, Group& view, MakeRoom beforeLogin = {});

    /// A sign-in that this flow started has fetched the player's data.
    Signal<> onLogin;

    /// A song with no `localPath`, or whose title cannot name a file, fails to upload.
    void performUploadSong(const SongRecord& entry);

private:
    void offerLogin(const SongUpload& upload);
    void performLogin(const SongUpload& upload);
    void showPopupPublishSong(SongUpload upload);
    void performUpload(const SongUpload& upload, const std::string& title,
                       const std::optional<std::string>& author);

    Services& m_services;
    Group& m_view;
    MakeRoom m_beforeLogin;
};

} // namespace virelle
