/*
 * Holds each supported language against the English strings: the same keys, matching placeholders,
 * no empty text and a glyph for whatever it can show. The suite runs once per language code, and
 * its fixture selects that language before the test body starts. The loop over the keys also
 * gathers the texts, plain and in upper case, into one string that is laid out afterwards in the
 * fonts concerned.
 */
#include "core/Device.h"
#include "core/language/Localizer.h"
#include "core/settings/ApplicationSettings.h"
#include "core/store/LocalStore.h"
#include "engine/graphics/GlyphCoverage.h"
#include "engine/graphics/TextLayout.h"
#include "support/TestPlatform.h"

#include <gmock/gmock.h>

#include <set>

namespace virelle::test {
namespace {

using enum StringKey;

/// Everything in angle brackets, so that a misspelt placeholder shows too.
std::multiset<std::string> placeholdersIn(const std::string& text) {
    // Being a multiset, it ignores the order of the placeholders but not how often one occurs.
    std::multiset<std::string> found;
    for (auto at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1))
        found.insert(text.substr(at, text.find('>', at) - at + 1));
    return found;
}

/// The files that the app is delivered with, one language at a time.
struct LanguageFile : testing::TestWithParam<std::string_view> {
    LanguageFile() { localizer.setLanguage(std::string(GetParam())); }

    const StringTable& texts() const { return localizer.stringTable(localizer.getLanguage()); }

    Device device{SystemInfo{}};
    TestPlatform platform;
    LocalStore store{platform};
    ApplicationSettings settings{store};
    Localizer localizer{platform, settings};
};

TEST_P(LanguageFile, IsCompleteAndCanBeDrawn) {
    // With equal sizes, finding every known name below also rules out keys that are unknown.
    ASSERT_EQ(texts().size(), stringKeyNames().size());
    const StringTable& english = localizer.stringTable(Localizer::english);
    std::string everything;
    for (const std::string_view name : stringKeyNames()) {
        ASSERT_TRUE(texts().contains(name)) << name;
        const std::string& text = texts().find(name)->second;
        EXPECT_NE(text, "") << name;
        EXPECT_EQ(placeholdersIn(text), placeholdersIn(english.at(std::string(name)))) << name;
        everything += text + ' ' + localizer.toUpperCase(text) + '\n';
    }
    EXPECT_THAT(localizer.getString(TITLE_RANK_IN_COUNTRY), testing::HasSubstr("#<number>"));
    EXPECT_THAT(placeholdersIn(localizer.getString(CONTENT_SHARE_TO_FRIEND)),
                testing::ElementsAre("<number1>", "<number2>"));

    // Insertion fails for a name already present, so two of these categories may not share a
    // translation.
    std::set<std::string> tabNames;
    for (const StringKey tab : {CATEGORY_AUTHOR, CATEGORY_CHRISTMAS, CATEGORY_FAVORITE,
                                CATEGORY_MY_SONGS, CATEGORY_POPULAR, CATEGORY_SONGS_BY_LEVEL,
                                CATEGORY_TOP_HITS, MENU_SHARED_SONG, MIDI_RECORD_CATEGORY})
        EXPECT_TRUE(tabNames.insert(localizer.getString(tab)).second) << nameOf(tab);

    const FontSet fonts = localizer.getFontConfig();
    // The set drops repeats, for instance when the language itself uses the system fonts.
    for (const Font font : std::set{Font::System, Font::SystemBold, fonts.regular, fonts.bold})
        EXPECT_TRUE(hasEveryGlyph(TextLayout(everything, {.font = font})));
}

INSTANTIATE_TEST_SUITE_P(Each, LanguageFile, testing::ValuesIn(Localizer::supportedCodes()),
                         [](const auto& test) { return std::string(test.param); });

TEST(GlyphCoverage, NoticesACharacterThatNoFontHas) {
    // U+50000 lies in a plane where Unicode assigns no characters, so this shows that the check
    // can fail.
    const std::string unassigned = "\U00050000";
    EXPECT_FALSE(hasEveryGlyph(TextLayout("Violin " + unassigned, {})));
}

} // namespace
} // namespace virelle::test
