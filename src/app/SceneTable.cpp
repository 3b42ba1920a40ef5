/*
 * Registers a factory with scenes() under the name of each scene, so that opening a scene needs
 * only its name. Nothing is built here: a scene is made when its factory is called. The factories
 * share one Services object by reference, so it must exist before defineScenes() runs and must
 * outlive them.
 */
#include "app/SceneTable.h"

#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/chords/PlayWithChords.h"
#include "screens/community/challenge/DailyChallengeResult.h"
#include "screens/community/leaderboard/GlobalLeaderboard.h"
#include "screens/community/leaderboard/LeaderBoard.h"
#include "screens/community/portal/SharePortal.h"
#include "screens/community/translation/NewTranslation.h"
#include "screens/community/translation/TranslationByKeyNLanguage.h"
#include "screens/community/translation/TranslationByLanguage.h"
#include "screens/fun/PlayFun.h"
#include "screens/harness/TestScene.h"
#include "screens/notes/PlayWithNotes.h"
#include "screens/prototype/NewChords.h"
#include "screens/shell/LoadingScene.h"
#include "screens/shell/carousel/SelectMode.h"
#include "screens/songbook/library/MidiList.h"
#include "screens/songbook/library/SongDetails.h"

namespace virelle {

namespace {

// The extra arguments are captured by copy because the factory is used after this call has
// returned. Each call of the factory makes a new scene and hands its ownership to the caller.
template <typename SceneClass, typename... Args>
void define(const std::string& name, Services& services, Args... args) {
    scenes().define(
        name, [&services, args...] { return std::make_unique<SceneClass>(services, args...); });
}

} // namespace

void defineScenes(Services& services) {
    // This name is a plain string here and in App::start(), so the two must be changed together.
    define<LoadingScene>("LoadingScene", services);
    define<SelectMode>(sceneNames::selectMode, services);
    define<DailyChallengeResult>(sceneNames::dailyChallengeResult, services);
    define<PlayFun>(sceneNames::playFun, services);
    define<SongDetails>(sceneNames::songDetails, services);
    define<MidiList>(sceneNames::midiList, services);
    define<PlayWithChords>(sceneNames::playWithChords, services);
    // One class serves two names; the profile is the extra argument that its factory stores and
    // passes after the services.
    define<PlayWithNotes>(sceneNames::playWithNotes, services, PlayWithNotes::Profile::Phone);
    define<PlayWithNotes>(sceneNames::playWithNotesTablet, services,
                          PlayWithNotes::Profile::Tablet);
    define<GlobalLeaderboard>(sceneNames::globalLeaderboard, services);
    define<LeaderBoard>(sceneNames::leaderBoard, services);
    define<SharePortal>(sceneNames::sharePortal, services);
    define<TranslationByLanguage>(sceneNames::translationByLanguage, services);
    define<TranslationByKeyNLanguage>(sceneNames::translationByKeyNLanguage, services);
    define<NewTranslation>(sceneNames::newTranslation, services);
    define<NewChords>(sceneNames::newChords, services);
    define<TestScene>(sceneNames::testScene, services);
}

} // namespace virelle
