#pragma once

#include <memory>

namespace virelle {

class Core;
class DownloadManager;
class FacebookV4Manager;
class FirebaseBridge;
class ParseClient;
class ParseCloud;
class PictureDownloads;
class RegionHelper;
class Ui;
class User;
struct ChallengeState;
struct TranslationState;

/// The player's account and progress, and every service that reaches beyond the device. All of it
/// also works with no network and no deployment: the record stays local, and requests fail.
class Online {
    struct Parts;
    std::unique_ptr<Parts> m_parts;

public:
    Online(Core& core, Ui& ui);
    ~Online();

    Ui& ui;
    /// Empty until start-up loads it.
    User& user;
    ChallengeState& challenge;
    TranslationState& translations;
    ParseClient& parseClient;
    ParseCloud& parseCloud;
    FirebaseBridge& firebase;
    FacebookV4Manager& facebook;
    RegionHelper& regionHelper;
    PictureDownloads& pictureDownloads;
    DownloadManager& downloadManager;
};

} // namespace virelle
