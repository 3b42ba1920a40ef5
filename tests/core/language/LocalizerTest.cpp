/*
 * Runs the localizer over tiny English, French and German files, the last one damaged, to pin down
 * where a text, a language and a font come from. A text missing from the chosen language is taken
 * from English; the language comes from the stored setting, else from the device's locale or
 * interface language. The language file tools work on the same files: they list the gaps, then
 * send one text at a time and wait for its answer.
 */
#include "core/language/Localizer.h"

#include "core/language/LanguageFileTools.h"
#include "core/language/Languages.h"
#include "core/settings/ApplicationSettings.h"
#include "core/store/LocalStore.h"
#include "support/TestPlatform.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using enum StringKey;

/// A Localizer over a few small language files.
struct SmallLanguages {
    // The folder is declared before the platform, whose options already need its path. The JSON
    // files are written after the localizer has been built, so the tests count on it reading them
    // later than its construction.
    explicit SmallLanguages(const std::string& locale = "en_US", const std::string& interface = "")
        : platform([&](PlatformOptions& options) {
              options.folders.resources = resources.path();
              options.system.locale = locale;
              options.system.interfaceLanguage = interface;
              options.debugMode = true;
          }) {
        putFile(resources / "lang/en.json",
                R"({"OPTION_OK": "OK", "OPTION_YES": "yes", "OPTION_NO": "No", "APP_TITLE": "V"})");
        // French has one text equal to the English, one that is empty, and no OPTION_YES.
        putFile(resources / "lang/fr.json",
                R"({"OPTION_OK": "OK", "OPTION_NO": "", "APP_TITLE": "été"})");
        putFile(resources / "lang/de.json", "{damaged");
    }

    TemporaryFolder resources;
    TestPlatform platform;
    LocalStore store{platform};
    ApplicationSettings settings{store};
    Localizer localizer{platform, settings};
};

TEST(Localizer, FallsBackOnEnglishOnlyForWhatIsMissing) {
    // An empty translation counts as present, so it stays empty. The last code is a path that
    // would lead to the French file; getting "V" and not "été" shows that it was not followed.
    const std::tuple<const char*, StringKey, const char*> cases[] = {
        {"fr", APP_TITLE, "été"}, {"fr", OPTION_NO, ""},   {"fr", OPTION_YES, "Yes"},
        {"de", OPTION_NO, "No"},  {"zw", OPTION_NO, "No"}, {"../lang/fr", APP_TITLE, "V"}};
    SmallLanguages app;
    for (const auto& [code, key, text] : cases) {
        app.localizer.setLanguage(code);
        EXPECT_EQ(app.localizer.getString(key), text) << code;
    }
    EXPECT_FALSE(app.localizer.findString("TITLE_ERROR"));
}

TEST(Localizer, StartsFromTheStoredLanguageElseTheDevices) {
    // Locale, interface language, expected code. The locale goes first, whatever its case; "ca" is
    // not taken, so the interface's "ES" decides; where neither is usable, the result is English.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"pt_BR", "de", "pt"}, {"FIL_PH", "", "fil"}, {"ca_ES", "ES", "es"}, {"zh_CN", "zh", "en"}};
    for (const auto& [locale, interface, code] : cases) {
        SmallLanguages app(locale, interface);
        app.localizer.loadSetting();
        EXPECT_EQ(app.settings.language, code);
        EXPECT_FALSE(app.store.fileExists("Settings"));

        // Passing true stores "ko", while "ja" lasts just until the settings are loaded again.
        app.localizer.setLanguage("ko", true);
        app.localizer.setLanguage("ja");
        app.settings.loadSettings();
        app.localizer.loadSetting();
        EXPECT_EQ(app.localizer.getLanguage(), "ko");
    }
}

TEST(Localizer, UsesTheDecorativeFontOnlyForScriptsThatItDraws) {
    SmallLanguages app;
    const Device phone({});
    for (const auto& [code, font] :
         {std::pair{"tr", Font::Decorative}, {"vi", Font::System}, {"zh", Font::System}}) {
        app.localizer.setLanguage(code);
        EXPECT_EQ(app.localizer.getFontConfig().regular, font) << code;
    }
    for (const std::string_view code : Localizer::supportedCodes())
        EXPECT_TRUE(Languages::getLanguageInfo(code)) << code;
}

TEST(LanguageFileTools, ReportsGapsAndImportsOneTextAtATime) {
    SmallLanguages app;
    Scope owner;
    std::string log;
    app.platform.log.printed.connect(owner, [&](auto line) { log.append(line).append("\n"); });
    LanguageFileTools tools(app.localizer, app.platform.log);
    tools.verifyLocalizedStrings();
    EXPECT_THAT(log, testing::HasSubstr("language:fr\n\t\t\t\t\tnot translated:OPTION_OK=OK\n"
                                        "\t\t\t\t\tmissing:\tOPTION_YES\n"));

    std::vector<std::function<void(bool)>> answers;
    tools.importLocalizedData("", [&](const auto&, auto onSent) { answers.push_back(onSent); });
    // English's four texts, then French's three; the first French one was there already.
    for (std::size_t sent = 1; sent <= 7; ++sent) {
        ASSERT_EQ(answers.size(), sent);
        // Called through a copy, because the call appends the next callback to the vector, which
        // may move its storage while the function runs.
        std::function(answers.back())(sent == 5);
    }
    EXPECT_THAT(log, testing::HasSubstr("importing language:\ten\n"));
    EXPECT_THAT(log, testing::EndsWith("importing language:\tfr\n"
                                       "String V has been already translated to été\n"
                                       "String No has been imported to database\n"
                                       "String OK has been imported to database\n"
                                       "IMPORT COMPLETED\n"));
}

} // namespace
} // namespace virelle::test
