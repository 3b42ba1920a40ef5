#pragma once

#include "core/files/FoundFile.h"
#include "music/ChordRecord.h"
#include "music/Instrument.h"
#include "music/SongRecord.h"

#include <utility>
#include <vector>

namespace virelle {

/// The hand that holds the bow. Left mirrors the play scenes.
enum class Hand { Right, Left };

/// Where the strings lie on the screen.
enum class StringsPosition { Bottom, Center, Top };

/// A key and its scale.
struct NoteScales {
    /// The root, as in "F#", or "All".
    std::string chordType = "A";
    /// "major" or "minor".
    std::string scaleType = "major";

    bool operator==(const NoteScales&) const = default;
};

/// Where the handle that shapes the play area lies.
struct PlayAreaHandle {
    double x = 0;
    double y = 0;

    bool operator==(const PlayAreaHandle&) const = default;
};

/// The time left in the daily challenge, in seconds.
struct ChallengeCountdown {
    /// Until the next midnight UTC, when the standings were fetched.
    std::int64_t server = 0;
    /// The device's clock at that moment.
    std::int64_t device = 0;

    bool operator==(const ChallengeCountdown&) const = default;
};

/// Every preference and flag of the player. A member is optional where its readers differ on what
/// stands in for it; otherwise it starts at its default. Indexes count from 0.
struct SettingValues {
    static constexpr std::size_t mostChords = 8;
    static constexpr std::size_t mostRecentSongs = 10;

    Instrument instrument = Instrument::Violin;
    Hand handOption = Hand::Right;
    std::optional<std::string> language;
    /// The name of the play scene that the app starts in.
    std::optional<std::string> lastMode;
    /// The carousel's centred item.
    int modeSelected = 1;
    /// A position in ViolinNotes::list().
    int noteNamingIndex = 0;
    NoteScales noteScales;
    /// For the play-with-notes scenes.
    std::optional<StringsPosition> stringOptIndex;
    /// What the settings popup shows over any other scene.
    std::optional<StringsPosition> funModeStringOptIndex;
    /// The fingerboard's zoom, from -1 to 1.
    std::optional<double> zoomPlayNote;
    std::optional<PlayAreaHandle> zoomHaveFun;
    double zoomNewChord = 1;
    double zoomNewChordTab = 0;
    /// The chord slot bar; absent until the chords mode has put its default list here.
    std::optional<std::vector<ChordRecord>> chordsTable;
    /// Absent for the built-in SoundFont.
    std::optional<FoundFile> soundfontFile;
    bool playNoteVibrate = false;

    bool receiveNotification = true;
    /// The player has been asked about notifications.
    bool askToReceiveNotification = false;

    /// Song ids, newest first.
    std::vector<std::string> recentPlayed;
    /// Newest first.
    std::vector<SongRecord> favoriteSongs;
    /// Pairs of a category's name and a song id.
    std::vector<std::pair<std::string, std::string>> playedNewSong;

    /// The id of the daily challenge's song, and its start in milliseconds since the epoch.
    std::optional<std::string> dailySong;
    std::optional<std::int64_t> dailySongStartedTime;
    /// The day of the year on which the challenge invitation was last queued.
    std::optional<int> dayShowPopupDailySong;
    std::optional<ChallengeCountdown> remainDailySong;

    // Each of these turns true once the step it names is over.
    bool runAppFirstTime = false;
    bool showLanguagePopup = false;
    bool showTutorialPlayFun = false;
    bool showTutorialPlayNote = false;
    bool showVideoHowToPlay = false;
    bool completePlayFunTutorial = false;
    bool tutorialOpenSongBook = false;
    bool tutorialSelectSong = false;
    bool tutorialSelectSongBook = false;
    bool showNewFeature = false;

    // From the remote configuration.
    std::optional<bool> playLastMode;
    std::optional<std::string> parseServerUrl;

    bool operator==(const SettingValues&) const = default;
};

} // namespace virelle
