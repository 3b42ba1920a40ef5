/*
 * Enters older community screens directly and photographs them with made-up content: a
 * leaderboard, the translation screens, the translator's registration and the song portal. Content
 * arrives either as scene parameters, as canned answers of the visitor's server, or through a
 * MemoryDatabase attached to that server. Names and texts mix scripts, directions and lengths to
 * show how the layouts cope. Ids tie the pieces together, so an id changed in one place has to be
 * changed wherever else it occurs.
 */
#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "gallery/Tours.h"
#include "gallery/Visitor.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/community/translation/CommunitySource.h"
#include "screens/community/translation/PopupRegisterUser.h"
#include "screens/shell/PopupLanguage.h"
#include "support/MemoryDatabase.h"

#include <nlohmann/json.hpp>

namespace virelle::test {

namespace {

// The community's screens that no screen of the app opens, entered as a developer would.

RankRow friendNamed(const std::string& facebookId, const std::string& name, int score,
                    bool me = false) {
    return {.user = {.facebookId = facebookId, .displayName = name}, .score = score, .me = me};
}

void olderLeaderboard(Visitor& visitor) {
    // The rows are given in falling order of score, and the third is marked as the player's own.
    // An Arabic, a Japanese and an overlong name test the text layout.
    visitor.arriveIn(sceneNames::leaderBoard,
                     LeaderBoardParams{.title = "Test title song",
                                       .rankData = {friendNamed("4", "Clara Wieck", 1234),
                                                    friendNamed("5", "ليلى حداد", 1200),
                                                    friendNamed("6", "山田 花子", 990, true),
                                                    friendNamed("7",
                                                                "Maximilian Alexander von "
                                                                "Hohenberg-Wittelsbach",
                                                                870)}});
    visitor.wait(1s);
    visitor.photograph("older-leaderboard");
    visitor.quit();
}

// Must equal the ownerUsername of some of the strings served below. becomeTranslator gives it to
// the account, so those translations count as the visitor's own and the others as someone else's.
constexpr char translator[] = "b3f1c2";

void serveFunction(Visitor& visitor, const std::string& name, const Json& result) {
    visitor.server.on("/parse/functions/" + name, {.body = Json{{"result", result}}.dump()});
}

/// Strings of Arabic, with long, right-to-left and Chinese texts among them.
void serveTranslations(Visitor& visitor) {
    // The entries differ on purpose: one has no translation and an empty owner, one is long enough
    // to wrap, and the owner's name comes under ownerDisplayName in one and ownerName in others.
    // The JSON is parsed at run time, so a slip in it throws here and not at compile time.
    const Json top = Json::parse(R"([
        {"keyName": "TITLE_ERROR", "defaultValue": "Error", "translatedValue": "خطأ", "like": 12,
         "ownerUsername": "b3f1c2", "ownerDisplayName": "ليلى حداد"},
        {"keyName": "RATE_REMINDER_CONTENT",
         "defaultValue": "If you enjoy playing, please take a moment to rate it. It will not take more than a minute. Thanks for your support!",
         "translatedValue": "إذا كنت تستمتع باللعب، يرجى تخصيص لحظة لتقييمه. لن يستغرق الأمر أكثر من دقيقة. شكرا لدعمكم! إذا كنت تستمتع باللعب، يرجى تخصيص لحظة لتقييمه.",
         "like": 3, "ownerUsername": "77aa01", "ownerName": "山田 花子"},
        {"keyName": "OPTION_OK", "defaultValue": "OK", "like": 0, "ownerUsername": ""},
        {"keyName": "BUTTON_PLAY_NOW", "defaultValue": "Play now", "translatedValue": "العب الآن",
         "like": 1, "ownerUsername": "77aa01", "ownerName": "Maximilian Alexander von Hohenberg"}
    ])");
    serveFunction(visitor, "getTopTranslationByLang", top);
    serveFunction(visitor, "getAllTranslationByKeyNUser",
                  Json::parse(R"([{"keyName": "TITLE_ERROR", "translation": {"Value": "خطأ"}}])"));
    // Two rival translations of the same key, one of them by the visitor's account. The one with
    // fewer likes comes first, so the answer is not sorted by likes.
    serveFunction(visitor, "getAllTranslationByKeyNLang", Json::parse(R"([
        {"Owner": {"username": "77aa01", "Name": "山田 花子"}, "Like": 5, "Value": "غلط",
         "Language": "ar", "LanguageKey": {"Key": "TITLE_ERROR", "Value": "Error"}},
        {"Owner": {"username": "b3f1c2", "displayName": "ليلى حداد"}, "Like": 12, "Value": "خطأ",
         "Language": "ar", "LanguageKey": {"Key": "TITLE_ERROR", "Value": "Error"}}
    ])"));
    const Path picture = Folders::standard().resources / "gfx/images/hd/bkg_mobile.jpg";
    // If the picture cannot be read, the body is empty and the tour still runs, only without a
    // usable image.
    visitor.server.on("/screens/TITLE_ERROR.jpg", {.body = readFile(picture).value_or("")});
    // The address points back to the visitor's own server, so the picture is fetched from the
    // route registered just above.
    serveFunction(visitor, "getKeyImageByKeyName",
                  {{"Image",
                    {{"url", visitor.server.url("/screens/TITLE_ERROR.jpg")},
                     {"name", "TITLE_ERROR-1.jpg"}}}});
}

void becomeTranslator(Visitor& visitor) {
    UserData& account = visitor.services().online.user.userData;
    account.uid = "Ann";
    account.displayName = "ليلى حداد";
    account.username = translator;
    account.userLang = "ar";
}

void translationCommunity(Visitor& visitor) {
    visitor.arriveIn(sceneNames::selectMode);
    serveTranslations(visitor);
    becomeTranslator(visitor);
    Services& services = visitor.services();
    // Declared outside the dispatched function because the screens opened from it go on after that
    // function has returned. It lives until the tour ends, which is after quit.
    CommunitySource source(services.online);
    // The picker is told that this is the first time before it is shown, and it is shown before it
    // moves on to the community. All three calls happen within one dispatch.
    runtime().dispatch([&] {
        auto& picker = visitor.view().add<PopupLanguage>(services);
        picker.setFirstTime(true);
        picker.show();
        picker.goToTranslateCommunity(source);
    });
    visitor.wait(2s);
    visitor.photograph("translation-strings");

    // Tapped at the centre of the icon's box, which boxOf looks up by image name, so the tour does
    // not depend on fixed coordinates.
    visitor.tap(visitor.boxOf("translate_icon_more_action.png").center(), 1s);
    visitor.photograph("translation-actions");
    visitor.tap(visitor.boxOf("flag_of_ar.png").center(), 1s);
    visitor.photograph("translation-languages");
    // The same flag is tapped a second time: the first tap led to the languages photographed
    // above, and this one picks Arabic from them.
    visitor.tap(visitor.boxOf("flag_of_ar.png").center(), 1s);
    visitor.tap("More", 1s);
    visitor.photograph("translation-of-one-string");
    visitor.tap("Edit", 1s);
    visitor.wait(1s);
    visitor.photograph("translation-editor");
    visitor.quit();
}

void translatorRegistration(Visitor& visitor) {
    visitor.arriveIn(sceneNames::translationByLanguage);
    Services& services = visitor.services();
    // The callback for a finished registration is empty, since the tour only looks at the form and
    // at its list of languages.
    runtime().dispatch([&] { visitor.view().add<PopupRegisterUser>(services, [] {}).show(); });
    visitor.wait(1s);
    visitor.photograph("translator-registration");
    visitor.tap(visitor.boxOf("translate_input_arrow.png").center(), 1s);
    visitor.photograph("translator-languages");
    visitor.quit();
}

constexpr EpochMilliseconds minute = 60'000;
constexpr EpochMilliseconds day = 86'400'000;

/// Shared songs of this country and of everywhere, with comments of several ages.
void seedSharedSongs(MemoryDatabase& database, EpochMilliseconds now) {
    // Takes an age instead of a date, so the entries stay equally old whatever date the visitor
    // has. The id is used three times, in the database key, as songId and in the song's path.
    const auto song = [&](const std::string& id, const std::string& title, const std::string& uid,
                          int plays, int likes, EpochMilliseconds age) {
        database.put("ShareSong/" + id, {{"songId", id},
                                         {"title", title},
                                         {"songPath", "SharedSongs/" + id + "/song.mid"},
                                         {"revision", 1},
                                         {"uid", uid},
                                         {"countryCode", "POPULAR"},
                                         {"playCount", plays},
                                         {"likeCount", likes},
                                         {"updatedAt", now - age},
                                         {"status", "accept"}});
    };
    // The ages run from three minutes to 400 days, so that different units of elapsed time show
    // up. Both plays and likes fall from the first song to the last.
    song("evening", "Evening Air", "clara", 41, 12, 2 * day);
    song("waltz", "Little Waltz for a Long Winter Evening by the Fire, Second Version", "layla", 17,
         3, 40 * day);
    song("nocturne", "夜想曲 第二番", "hanako", 9, 2, 400 * day);
    song("maqam", "تقاسيم على مقام الحجاز", "layla", 5, 0, 3 * minute);
    // Comments lie below their song's own key, and the entry name keeps them apart: a repeated one
    // would write to the same place.
    const auto comment = [&](const std::string& id, const std::string& entry,
                             const std::string& uid, const std::string& text,
                             EpochMilliseconds age) {
        database.put("ShareSong/" + id + "/comment/" + entry,
                     {{"uid", uid}, {"comment", text}, {"time", now - age}});
    };
    comment("evening", "c1", "layla", "جميل جدا! شكرا على المشاركة", 1 * minute);
    // Five hours, written as 5 * 60 minutes, or 18'000'000 ms. With one minute, three days and 800
    // days, the four comments cover a wide range of ages.
    comment("evening", "c2", "hanako", "とても美しい演奏です。", 5 * 60 * minute);
    comment("evening", "c3", "clara",
            "Thank you all for listening. I practised the long bows in the middle part for weeks, "
            "and the last bars are still the hardest for me; any advice is welcome.",
            3 * day);
    comment("evening", "c4", "hanako", "Bravo", 800 * day);
    // Repeats the text of c1, the youngest comment at one minute. The two have to be changed
    // together.
    database.put("ShareSong/evening/lastComment", "جميل جدا! شكرا على المشاركة");
    // Each uid used by the songs and comments above has its entry here, which is where its display
    // name is stored.
    for (const auto& [uid, name] : std::vector<std::pair<std::string, std::string>>{
             {"clara", "Clara Wieck"}, {"layla", "ليلى حداد"}, {"hanako", "山田 花子"}})
        database.put("Users/" + uid, {{"displayName", name}, {"uid", uid}});
}

void scriptedPortal(Visitor& visitor) {
    // Serves the app's database requests, so it must outlive the app, which quits at the end of
    // this function. It is filled before the arrival, so the portal finds its songs at once.
    MemoryDatabase database(visitor.server, "/database/");
    seedSharedSongs(database, visitor.date);
    const Path song = Folders::standard().resources / "songs/ode_to_joy.rmid";
    // Registered under the folder in which all the seeded song paths lie, with a bundled song as
    // the content.
    visitor.server.on("/files/SharedSongs/", {.body = readFile(song).value_or("")});
    visitor.arriveIn(sceneNames::sharePortal);
    visitor.wait(1s);
    visitor.photograph("portal");

    // The account is filled in only after the first photograph, so that one shows the portal
    // signed out, while the like that follows is given by a signed-in user.
    UserData& account = visitor.services().online.user.userData;
    account.uid = "Ann";
    account.displayName = "Ann";
    account.providerId = Provider::Google;
    account.googleId = "Ann";
    account.firebaseId = "ann";
    visitor.tap(visitor.boxOf("LIKE").center(), 1s);
    visitor.photograph("portal-liked");
    // Only the phone layout needs the tap to get to the most played songs. On a tablet the
    // photograph is taken without it.
    if (!visitor.isTablet())
        visitor.tap("MOST PLAYED", 1s);
    visitor.photograph("portal-most-played");
    // The longer wait leaves time to fetch the song file and to open the scene that plays it.
    visitor.tap(visitor.boxOf("PLAY").center(), 4s);
    visitor.photograph("portal-played");
    visitor.quit();
}

} // namespace

std::vector<Tour> olderCommunityTours() {
    return {{"older-leaderboard", olderLeaderboard},
            {"translation-community", translationCommunity},
            {"translator-registration", translatorRegistration},
            {"scripted-portal", scriptedPortal}};
}

} // namespace virelle::test
