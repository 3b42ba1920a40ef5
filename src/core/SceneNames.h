/*
 * Gives each scene one shared spelling for the code that opens it and the code that compares
 * names. These are char arrays, so a comparison with == needs a std::string on one side; two
 * arrays would compare by address.
 */
#pragma once

/// The names by which scenes reach each other.
namespace virelle::sceneNames {

inline constexpr char loadingScene[] = "LoadingScene";
// Play scene names are also stored in the settings as the last mode, so a renamed one would no
// longer be recognised there.
inline constexpr char playFun[] = "PlayFun";
inline constexpr char playWithNotes[] = "PlayWithNotes";
inline constexpr char playWithNotesTablet[] = "PlayWithNotes_Tablet";
inline constexpr char playWithChords[] = "PlayWithChords";
inline constexpr char newChords[] = "NewChords";
inline constexpr char selectMode[] = "SelectMode";
inline constexpr char songDetails[] = "SongDetails";
inline constexpr char midiList[] = "MidiList";
inline constexpr char dailyChallengeResult[] = "DailyChallengeResult";
inline constexpr char globalLeaderboard[] = "GlobalLeaderboard";
inline constexpr char leaderBoard[] = "LeaderBoard";
inline constexpr char sharePortal[] = "SharePortal";
inline constexpr char newTranslation[] = "NewTranslation";
inline constexpr char translationByKeyNLanguage[] = "TranslationByKeyNLanguage";
inline constexpr char translationByLanguage[] = "TranslationByLanguage";
inline constexpr char testScene[] = "TestScene";

} // namespace virelle::sceneNames
