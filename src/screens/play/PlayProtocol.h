#pragma once

#include "music/Instrument.h"
#include "screens/SceneParams.h"

namespace virelle {

/// A song to play, and how.
struct SongSelection {
    SongRecord song;
    /// The melody track, when the player chose one.
    std::optional<std::string> track;
    std::optional<Instrument> forcedInstrument;
    /// The song is played for the daily challenge.
    bool inDailyChallenge = false;
};

/// What the player did in the shared-songs portal.
struct PortalEvent {
    enum class Name { OnPlay, OnUpload, PerformLogin, Goback };

    Name name = Name::Goback;
    /// The chosen song, for `OnPlay`.
    std::optional<PortalSong> results;
};

/// What popups and other scenes may ask of a play scene, found with
/// `scenes().currentAs<PlayProtocol>()`. A scene leaves alone what does not concern its mode.
class PlayProtocol {
public:
    virtual void pauseGameplay() = 0;
    virtual void resumeGameplay() = 0;
    virtual void selectSong(const SongSelection&) {}
    virtual void performActionFromSharePortal(const PortalEvent& event) = 0;
    /// The leaderboard overlay has closed.
    virtual void resumeFromLeaderboard() {}
    virtual void onLogin() = 0;

    // A setting was changed in the settings popup, and is stored already.
    virtual void changeHandOption() {}
    virtual void changeStringOption() {}
    virtual void onSelectNotenameType() {}
    virtual void onLoadSoundfont() {}

protected:
    ~PlayProtocol() = default;
};

} // namespace virelle
