#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "engine/graphics/TextLayout.h"
#include "engine/io/Encoding.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/community/translation/CommunitySource.h"
#include "screens/community/translation/PopupRegisterUser.h"
#include "screens/shell/PopupLanguage.h"
#include "support/LoopbackServer.h"
#include "support/ScreenTest.h"

#include <nlohmann/json.hpp>

namespace virelle::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char functions[] = "/parse/functions/";

/// "é" at bytes 140 and 141, which a cut at 140 bytes must not split.
const std::string longTranslation = std::string(139, 'a') + "é";

/// Every text in the tree under that object, hidden ones included.
void collectTexts(const DisplayObject& object, std::vector<const Text*>& texts) {
    if (const auto* text = dynamic_cast<const Text*>(&object))
        texts.push_back(text);
    if (const auto* group = dynamic_cast<const Group*>(&object)) {
        for (std::size_t index = 0; index < group->numChildren(); ++index)
            collectTexts(group->child(index), texts);
    }
}

class TranslationTest : public ScreenTest {
protected:
    void startOnline(ScreenInfo screen = ScreenInfo::phone(), Json more = Json::array()) {
        Json top = Json::parse(R"([
            {"keyName": "TITLE_ERROR", "defaultValue": "Error", "translatedValue": "Fehler",
             "like": 12, "ownerUsername": "bob", "ownerDisplayName": "Bob"},
            {"keyName": "OPTION_OK", "defaultValue": "OK", "like": 0, "ownerUsername": ""}
        ])");
        top.push_back({{"keyName", "RATE_REMINDER_CONTENT"},
                       {"defaultValue", "Rate"},
                       {"translatedValue", longTranslation},
                       {"like", 1},
                       {"ownerUsername", "cid"}});
        top.insert(top.end(), more.begin(), more.end());
        serve("getTopTranslationByLang", top);
        serve("getAllTranslationByKeyNUser", Json::array());
        serve("getKeyImageByKeyName", Json::object());
        server.on(functions, {.body = R"({"result": true})"});
        start({.screen = screen, .options = [this](AppOptions& options) {
                   Deployment& deployment = options.platform.deployment;
                   deployment.backend = {.url = server.url("/parse/"), .applicationId = "app"};
                   deployment.translation = {.usernamePrefix = "v", .usernameSuffix = "~"};
               }});
        UserData& ann = services().online.user.userData;
        ann.uid = "ann-id";
        ann.username = "ann";
        ann.displayName = "Ann";
        ann.userLang = "de";
    }

    void serve(const std::string& function, const Json& result) {
        server.on(functions + function, {.body = Json{{"result", result}}.dump()});
    }

    void enterCommunity() {
        runtime().dispatch([this] {
            auto& picker = view().add<PopupLanguage>(services());
            picker.setFirstTime(true);
            picker.show();
            picker.goToTranslateCommunity(m_source.emplace(services().online));
        });
        wait(2s);
        ASSERT_EQ(look().scene, sceneNames::translationByLanguage);
    }

    std::vector<Json> bodiesOf(const std::string& function) const {
        std::vector<Json> bodies;
        for (const auto& request : server.requests()) {
            if (request.path == functions + function)
                bodies.push_back(Json::parse(request.body));
        }
        return bodies;
    }

    /// Taps where a text field lies, beside its icon.
    void tapFieldBeside(const std::string& icon) {
        tap(Point{boxOf("Target language").center().x, boxOf(icon).center().y});
    }

    void openRegistration() {
        runtime().dispatch([this] {
            view().add<PopupRegisterUser>(services(), [this] { ++m_registered; }).show();
        });
        wait(1s);
    }

    /// Opens the registration's list and chooses that language.
    void chooseLanguage(const std::string& name) {
        tap("Target language", 1s);
        tap(name, 1s);
    }

    LoopbackServer server;
    int m_registered = 0;

private:
    std::optional<CommunitySource> m_source;
};

TEST_F(TranslationTest, ListsEachStringWithItsTopTranslationCutInWholeCharacters) {
    startOnline();
    enterCommunity();
    EXPECT_TRUE(sees("Fehler"));
    EXPECT_TRUE(sees("Translated by Bob"));
    EXPECT_TRUE(sees("12 Votes"));
    EXPECT_TRUE(sees("Not translated"));
    EXPECT_TRUE(sees("Add your translation"));
    EXPECT_TRUE(sees(std::string(139, 'a') + "..."));
    EXPECT_EQ(bodiesOf("getTopTranslationByLang").at(0)["userLang"], "de");
}

// The longest translation that a row shows, in scripts wide and narrow, on phone and tablet.
TEST_F(TranslationTest, ARowShowsTheWholeOfItsCutTextDotsIncluded) {
    const std::string phrases[] = {
        "W",
        "Người chơi chọn một bài hát khác ",
        "Игрок выбирает другую песню ",
        "演奏者は別の曲を選びます",
        "ผู้เล่นเลือกเพลงอื่น ",
        "يختار اللاعب أغنية أخرى ",
    };
    Json rows = Json::array();
    for (const std::string& phrase : phrases) {
        std::string text;
        while (text.size() <= 150)
            text += phrase;
        rows.push_back({{"keyName", "KEY_" + std::to_string(rows.size())},
                        {"defaultValue", text},
                        {"translatedValue", text},
                        {"like", 1},
                        {"ownerUsername", "eve"}});
    }
    for (const ScreenInfo screen : {ScreenInfo::phone(), ScreenInfo::tablet()}) {
        SCOPED_TRACE(screen.height);
        startOnline(screen, rows);
        enterCommunity();
        std::vector<const Text*> texts;
        collectTexts(view(), texts);
        std::size_t cut = 0;
        for (const Text* text : texts) {
            if (!text->text().ends_with("..."))
                continue;
            ++cut;
            TextStyle uncut = text->style();
            uncut.height = 0;
            EXPECT_LE(TextLayout(text->text(), uncut).size().height, text->height() + 0.5)
                << "lines of \"" << text->text() << "\" are hidden";
            // Within its box, which is 0.6 of a quarter of the screen high.
            EXPECT_LE(text->height(), 0.6 * 0.25 * screen.height) << text->text();
        }
        // Each translation past 140 bytes, and the English texts too tall for their boxes.
        EXPECT_GT(cut, std::size(phrases) + 1);
        quit();
    }
}

TEST_F(TranslationTest, AVoteShowsTheCountThatTheBackendGives) {
    startOnline();
    enterCommunity();
    serve("voteATranslation", {{"Like", 13}});
    tap(boxOf("translate_icon_more_action.png").center(), 1s);
    tap("Vote", 1s);
    EXPECT_TRUE(sees("13 Votes"));
    const Json vote = bodiesOf("voteATranslation").at(0);
    // The row of the last string, whose translator is Cid.
    EXPECT_EQ(vote["ownerUsername"], "cid");
    EXPECT_EQ(vote["voterUsername"], "ann");
}

TEST_F(TranslationTest, TheFloatingButtonTakesItsTapAndLeavesTheVoteBeneathAlone) {
    startOnline();
    enterCommunity();
    Json records = Json::array();
    for (const char* owner : {"bob", "cid", "dan"}) {
        records.push_back({{"Owner", {{"username", owner}, {"displayName", owner}}},
                           {"Like", 1},
                           {"Value", std::string("Fehler von ") + owner},
                           {"Language", "de"},
                           {"LanguageKey", {{"Key", "TITLE_ERROR"}, {"Value", "Error"}}}});
    }
    serve("getAllTranslationByKeyNLang", records);
    serve("voteATranslation", {{"Like", 2}});
    tap(boxOf("translate_icon_more_action.png").center(), 1s);
    tap("More", 2s);
    ASSERT_EQ(look().scene, sceneNames::translationByKeyNLanguage);
    const Point button = boxOf("float_btn_add.png").center();
    ASSERT_TRUE(std::ranges::any_of(look().all("Vote"), [&](const auto& vote) {
        return vote.box.contains(button);
    })) << "a row's Vote lies under the floating button";
    tap(button, 1s);
    EXPECT_EQ(look().scene, sceneNames::newTranslation);
    EXPECT_TRUE(bodiesOf("voteATranslation").empty());
}

TEST_F(TranslationTest, OneRowAtATimeHasItsActionsOpen) {
    startOnline();
    enterCommunity();
    const auto tabs = look().all("translate_icon_more_action.png");
    ASSERT_EQ(tabs.size(), 2u);
    tap(tabs[0].box.center(), 1s);
    EXPECT_EQ(look().all("Vote").size(), 1u);
    tap(tabs[1].box.center(), 1s);
    EXPECT_EQ(look().all("Vote").size(), 1u);
    // The first row's translation is back in place, the second's has moved aside.
    EXPECT_TRUE(sees("Fehler"));
    EXPECT_FALSE(sees(std::string(139, 'a') + "..."));
    // A touch that ends on the list closes the open actions.
    tap(boxOf("Not translated").center(), 1s);
    EXPECT_EQ(look().all("Vote").size(), 0u);
}

TEST_F(TranslationTest, AFailedSaveStaysInTheEditorWithItsTextAndALaterOneReloadsTheList) {
    startOnline();
    enterCommunity();
    tap("Add your translation", 1s);
    ASSERT_EQ(look().scene, sceneNames::newTranslation);
    tap(boxOf("Translate to German").center() - Point{0, 80}, 1s);
    type("Gut");
    server.on(functions + std::string("addToTranslateCommunity"), {.status = 500});
    tap("Save", 1s);
    EXPECT_EQ(look().scene, sceneNames::newTranslation);
    EXPECT_TRUE(sees("Gut"));

    serve("addToTranslateCommunity", {{"Value", "Gut"}});
    serve("getAllTranslationByKeyNLang", Json::array());
    const std::size_t loads = bodiesOf("getTopTranslationByLang").size();
    tap("Save", 2s);
    EXPECT_EQ(look().scene, sceneNames::translationByLanguage);
    EXPECT_EQ(bodiesOf("getTopTranslationByLang").size(), loads + 1);
    const Json saved = bodiesOf("addToTranslateCommunity").back();
    EXPECT_EQ(saved["stringValue"], "Gut");
    EXPECT_EQ(saved["keyName"], "OPTION_OK");
}

TEST_F(TranslationTest, AScreenshotDownloadsOnceIntoAFolderOfItsOwn) {
    startOnline();
    const Path picture = Folders::standard().resources / "gfx/images/hd/bkg_mobile.jpg";
    server.on("/shots/", {.body = readFile(picture).value()});
    serve("getKeyImageByKeyName",
          {{"Image",
            {{"url", server.url("/shots/error.jpg")}, {"name", "RATE_REMINDER_CONTENT-1.jpg"}}}});
    enterCommunity();
    const auto downloads = [&] {
        return std::ranges::count_if(server.requests(), [](const auto& request) {
            return request.path == "/shots/error.jpg";
        });
    };
    for (int visit = 0; visit < 2; ++visit) {
        tap(boxOf("translate_icon_more_action.png").center(), 1s);
        tap("Add", 2s);
        EXPECT_FALSE(sees("Loading screenshot..."));
        EXPECT_TRUE(sees("RATE_REMINDER_CONTENT-1.jpg"));
        tap("Back", 1s);
    }
    EXPECT_EQ(downloads(), 1);
    EXPECT_TRUE(std::filesystem::exists(documents() /
                                        "translationScreenshots/RATE_REMINDER_CONTENT-1.jpg"));
    EXPECT_EQ(
        Json::parse(readFile(documents() / "translationImgData").value()),
        Json::parse(R"({"RATE_REMINDER_CONTENT": {"filename": "RATE_REMINDER_CONTENT-1.jpg"}})"));

    // A name that would lead elsewhere is no screenshot.
    serve("getKeyImageByKeyName",
          {{"Image", {{"url", server.url("/shots/error.jpg")}, {"name", "../Settings"}}}});
    tap(boxOf("translate_icon_more_action.png").center(), 1s);
    tap("Add", 2s);
    EXPECT_TRUE(sees("Cannot download screenshot right now"));
    EXPECT_EQ(downloads(), 1);
}

TEST_F(TranslationTest, RegistersATranslatorWhomTheBackendDoesNotKnowYet) {
    startOnline();
    serve("updateUserInfo", "NO_EMAIL");
    serve("registerUser", {{"Name", "Ann"}, {"email", "ann@example.org"}, {"Language", "fr"}});
    openRegistration();
    tapFieldBeside("translate_icon_username.png");
    type("Ann");
    tapFieldBeside("translate_icon_email.png");
    type("ann@example.org");
    chooseLanguage("Français");
    tap("Let's do it", 2s);

    const Json request = bodiesOf("registerUser").at(0);
    EXPECT_EQ(request["_name"], "Ann");
    EXPECT_EQ(request["userLang"], "fr");
    EXPECT_EQ(request["username"], md5Hex("vann@example.org~"));
    EXPECT_THAT(request["password"].get<std::string>(), testing::MatchesRegex("[0-9a-f]{32}"));
    const UserData& ann = services().online.user.userData;
    EXPECT_EQ(ann.email, "ann@example.org");
    EXPECT_EQ(ann.userLang, "fr");
    EXPECT_EQ(topPopup(), "");
    EXPECT_EQ(m_registered, 1);
}

TEST_F(TranslationTest, ATouchThatChoosesNoRowKeepsTheChosenLanguage) {
    startOnline();
    serve("updateUserInfo", {{"Name", "Ann"}, {"email", "ann@example.org"}, {"Language", "fr"}});
    openRegistration();
    tapFieldBeside("translate_icon_username.png");
    type("Ann");
    tapFieldBeside("translate_icon_email.png");
    type("ann@example.org");
    chooseLanguage("Français");

    tap("Français", 1s);
    const Point row = boxOf("Español").center();
    press(row);
    moveTo(row - Point{0, 30});
    release();
    wait(1s);
    tap(Point{10, 10}, 1s);
    tap("Let's do it", 2s);
    EXPECT_THAT(look().texts(), Not(Contains("Please choose your language.")));
    EXPECT_EQ(bodiesOf("updateUserInfo").at(0)["userLang"], "fr");
}

TEST_F(TranslationTest, ChecksTheNameAndTheAddressBeforeSendingAnything) {
    startOnline();
    openRegistration();
    auto& popup = dynamic_cast<PopupRegisterUser&>(view().child(view().numChildren() - 1));
    using Field = PopupRegisterUser::Field;
    const std::pair<const char*, bool> emails[] = {
        {"a@bcde", true},  {"  a@bcde  ", true}, {"a@bcd", false},
        {"@abcde", false}, {"a b@cdef", false},  {"abcdef", false},
    };
    for (const auto& [email, isValid] : emails)
        EXPECT_EQ(popup.checkValid(Field::Email, email), isValid) << email;
    EXPECT_FALSE(popup.checkValid(Field::Name, "   "));

    chooseLanguage("Français");
    tap("Let's do it", 1s);
    EXPECT_TRUE(sees("Name error"));
    EXPECT_TRUE(bodiesOf("updateUserInfo").empty());
}

} // namespace
} // namespace virelle::test
