#pragma once

#include "engine/base/Callback.h"
#include "music/SongRecord.h"
#include "online/account/User.h"
#include "online/translation/TranslationRecords.h"

#include <optional>
#include <string>

namespace virelle {

// What scenes hand each other in `SceneOptions::params`.

/// A song of the community, as the shared-songs portal reports it.
struct PortalSong {
    std::string songId;
    std::string title;
    /// Where its MIDI file lies in the cloud storage.
    std::string violinFile;
    std::optional<std::string> author;
    std::optional<int> revision;
};

/// For the play scenes. Each takes the first member that is set and that it knows.
struct PlayParams {
    /// Open the shared-songs portal again.
    bool showSharedSong = false;
    /// The player returns from a scene that this one opened.
    bool comebackToScene = false;
    /// Start in the record state.
    bool record = false;
    std::optional<SongRecord> playSong;
    /// The melody track of `playSong`.
    std::optional<std::string> track;
    /// `playSong` is played for the daily challenge.
    bool inDailyChallenge = false;
    std::optional<PortalSong> playSharedSong;
};

/// For "SongDetails", the track chooser.
struct SongDetailsParams {
    SongRecord song;
    std::string previousScene;
};

/// For "MidiList", the player's own songs.
struct MidiListParams {
    std::string previousScene;
};

/// How a run of the daily challenge went.
struct ChallengeRunResult {
    int score = 0;
    double star = 0;
    std::string songId;
    int rewardExp = 0;
    /// The player's experience before the run's was granted together with its record. Absent
    /// when the scene is to grant it.
    std::optional<int> expBefore;
};

/// For "DailyChallengeResult".
struct DailyChallengeParams {
    std::string previousScene;
    std::optional<ChallengeRunResult> result;
};

/// For "SelectMode".
struct SelectModeParams {
    /// The player returns from the translation community.
    bool fromTranslation = false;
};

/// For "TranslationByLanguage", on the first visit of a run.
struct TranslationParams {
    /// The code of the language to translate into, never "en".
    std::string language;
    /// Opens the scene that the player came from.
    Action callbackOnHide;
};

/// For "TranslationByLanguage" after its first visit.
struct TranslationRefreshParams {
    /// Reload the list.
    bool needRefresh = false;
};

/// For "TranslationByKeyNLanguage": every translation of a key.
struct KeyTranslationsParams {
    std::vector<TranslationRecord> records;
    std::string keyName;
    /// The English text; absent when the scene is to keep its own.
    std::optional<std::string> valueText;
    /// A translation was saved on the way here.
    bool needRefresh = false;
};

/// For "NewTranslation", the translation editor.
struct NewTranslationParams {
    std::string keyName;
    /// The English text.
    std::string defaultText;
    std::optional<std::string> translated;
    /// Where Back and a save lead.
    std::string prevScene;
};

/// For "SharePortal", the scripted portal.
struct SharePortalParams {
    std::string previousScene = "PlayFun";
};

/// For "LeaderBoard", the ranking of the player's friends.
struct LeaderBoardParams {
    std::string title;
    /// In the order shown.
    std::vector<RankRow> rankData;
    /// Where the back button leads. Without one it stays.
    std::optional<std::string> previousScene;
};

/// For "TestScene", the developer's list of the built-in songs.
struct TestSceneParams {
    /// Opened with the song that is tapped.
    std::string nextScene;
};

/// What "TestScene" hands the scene that it opens.
struct PickedSongParams {
    /// The file name without its ".rmid".
    std::string name;
    std::string fileName;
};

/// For the overlay "GlobalLeaderboard".
struct LeaderboardParams {
    std::string songId;
};

} // namespace virelle
