/*
 * Runs the language file tools on a copy of the delivered files and compares the results byte by
 * byte. The editor works on lines of text and not on parsed JSON, so spacing, blank lines and
 * order count, and a file of another shape must be refused unchanged. Its messages go to a
 * callback that fills prints, which the tests search. Further tests cover a writer killed halfway,
 * a folder without write permission and the listing of missing keys.
 */
#include "core/language/LanguageFileEditor.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Json.h"
#include "support/SourceTree.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

namespace virelle::test {
namespace {

using testing::HasSubstr;

/// A copy of the delivered language files, which the tools may change at will.
struct LanguageFileEditorTest : testing::Test {
    // The members below are already set up when this body runs, so lang has its path.
    // CMakeLists.txt comes along with the copied folder and is no language file.
    LanguageFileEditorTest() {
        std::filesystem::copy(sourceTree() / "assets" / "lang", lang);
        std::filesystem::remove(lang / "CMakeLists.txt");
    }

    // A file that cannot be read gives an empty text, so a comparison with real content fails
    // instead of throwing.
    std::string file(const std::string& code) const {
        return readFile(lang / (code + ".json")).value_or("");
    }
    bool printed(const std::string& part) const {
        return std::ranges::any_of(
            prints, [&](auto& line) { return line.find(part) != std::string::npos; });
    }

    // The order of these members matters: lang is built from folder, and the editor takes lang and
    // a callback that writes into prints.
    TemporaryFolder folder;
    Path lang = folder / "lang";
    std::vector<std::string> prints;
    LanguageFileEditor editor{lang, [this](const std::string& line) { prints.push_back(line); }};
};

TEST_F(LanguageFileEditorTest, RewritesTheFifteenBosnianTextsAndASecondRunChangesNothing) {
    const std::string before = file("bs");
    EXPECT_EQ(editor.editLanguageKey(), 15);
    EXPECT_TRUE(printed("editLanguageKey done\nlang = bs\nedited 15 lines\n"));
    const std::string once = file("bs");
    const auto json = parseJson(once);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["LABEL_SHOW_OFF"], "Šou");
    EXPECT_EQ((*json)["TITLE_RANK_IN_COUNTRY"], "Rang #<number> u");
    // The same number of members before and after: texts were replaced, and no key was added or
    // lost.
    EXPECT_EQ(json->size(), parseJson(before)->size());
    // Every other line, and the braces, stand as they stood.
    EXPECT_EQ(once.substr(0, once.find("TITLE_RANK\"")),
              before.substr(0, before.find("TITLE_RANK\"")));

    // Byte for byte, and not even replaced.
    struct stat first {};
    ::stat((lang / "bs.json").c_str(), &first);
    // The result counts the keys found, not the texts that changed, so it is 15 again although
    // nothing is left to do.
    EXPECT_EQ(editor.editLanguageKey(), 15);
    EXPECT_EQ(file("bs"), once);
    struct stat second {};
    ::stat((lang / "bs.json").c_str(), &second);
    // An atomic write puts a new file in the old one's place, which changes the inode number. The
    // same number therefore means that no write took place.
    EXPECT_EQ(second.st_ino, first.st_ino);
}

TEST_F(LanguageFileEditorTest, ReplacesOnlyTheTextsOfTheTableKeepingEveryOtherByte) {
    putFile(lang / "bs.json", "{\n"
                              "    \"TITLE_ERROR\": \"Gre\\\"ska\",\n"
                              "\t\"TITLE_RANK\" : \"old\",  \n"
                              "\n"
                              "    \"LABEL_SHOW_OFF\": \"old\"\n"
                              "}");
    // Two of the fifteen keys are present, and absent ones are not added. TITLE_ERROR is not in
    // the table, so its line stays as it is, escaped quote included.
    EXPECT_EQ(editor.editLanguageKey(), 2);
    // Up to one character past the colon, the new text, the comma only where it was, a break.
    EXPECT_EQ(file("bs"), "{\n"
                          "    \"TITLE_ERROR\": \"Gre\\\"ska\",\n"
                          "\t\"TITLE_RANK\" : \"Rang\",\n"
                          "\n"
                          "    \"LABEL_SHOW_OFF\": \"Šou\"\n"
                          "}\n");
    EXPECT_THAT(prints,
                testing::ElementsAre("\nfound key: \tTITLE_RANK", "\nfound key: \tLABEL_SHOW_OFF",
                                     HasSubstr("\nedited 2 lines\n")));
}

// Kills a child process at varied moments while it switches the file between two known texts, and
// checks that what remains is one of them in full.
TEST_F(LanguageFileEditorTest, KilledWhileRewritingAFileHoldsTheOldTextsOrTheNew) {
    const std::string before = file("bs");
    editor.editLanguageKey();
    const std::string after = file("bs");
    // A fixed seed gives the same row of waits, each below 30 ms, on every run.
    std::minstd_rand chance(17);
    for (int round = 0; round < 100; ++round) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child stops itself, and the parent waits for that stop before sending SIGCONT.
            // The random wait thus begins when the writing does and is not used up by the fork.
            std::raise(SIGSTOP);
            // Going back to the old text each time gives the editor something to write in every
            // pass; otherwise it would leave the file alone after the first.
            for (;;) {
                (void)writeFileAtomically(lang / "bs.json", before);
                editor.editLanguageKey();
            }
        }
        ::waitpid(writer, nullptr, WUNTRACED);
        ::kill(writer, SIGCONT);
        ::usleep(static_cast<useconds_t>(chance() % 30000));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        // The child has been killed and reaped by now, so nothing writes during this read. A
        // half-written, empty or missing file matches neither text.
        const std::string found = file("bs");
        ASSERT_TRUE(found == before || found == after) << "round " << round;
    }
}

TEST_F(LanguageFileEditorTest, AppendsOnlyTheKeysThatAFileLacks) {
    const std::string english = file("en");
    editor.appendKeys();
    EXPECT_EQ(file("en"), english) << "every delivered file has both keys";
    EXPECT_TRUE(printed("save done"));

    // The block for a file that lacks both keys. It ends at the brace with no line break, even
    // where the file had one after it.
    const std::string added = "\t\"QUESTION_SHOW_NAME\" : \"Do you want to show off your name?\",\n"
                              "\t\"LABEL_SHOW_OFF\" : \"Show off\"\n}";
    // The last member gains a comma and loses trailing spaces, existing line breaks stay, and one
    // more precedes the new lines. An empty object gets no comma. In the last case one key is
    // there already, so just the other is added, without a comma after it.
    const std::pair<std::string, std::string> cases[] = {
        {"{\n    \"TITLE_ERROR\": \"Fehler\",\n    \"LABEL_ALL\": \"Alle\"\n}\n",
         "{\n    \"TITLE_ERROR\": \"Fehler\",\n    \"LABEL_ALL\": \"Alle\",\n\n" + added},
        {"{\n    \"LABEL_ALL\": \"Alle\"  \n\n}\n\n",
         "{\n    \"LABEL_ALL\": \"Alle\",\n\n\n" + added},
        {"{\n}", "{\n\n" + added},
        {"{\n    \"LABEL_SHOW_OFF\": \"Zeigen\"\n}",
         "{\n    \"LABEL_SHOW_OFF\": \"Zeigen\",\n\n"
         "\t\"QUESTION_SHOW_NAME\" : \"Do you want to show off your name?\"\n}"},
    };
    for (const auto& [before, after] : cases) {
        putFile(lang / "de.json", before);
        // The second call must find both keys and add nothing; the expected text holds for one
        // call and for two.
        editor.appendKeys();
        editor.appendKeys();
        EXPECT_EQ(file("de"), after) << before;
    }
}

TEST_F(LanguageFileEditorTest, PrintsTheEnglishFileAsATableThenEachText) {
    putFile(lang / "en.json", "{\n    \"OPTION_NO\": \"No\",\n    \"OPTION_OK\": \"OK\"\n}\n");
    editor.printEnglish();
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_EQ(prints[0], "{\n\tOPTION_NO = \"No\",\n\tOPTION_OK = \"OK\"\n}\n");
    // The order of the single texts after the table is left open.
    EXPECT_THAT(std::vector(prints.begin() + 1, prints.end()),
                testing::UnorderedElementsAre("No", "OK"));
}

TEST_F(LanguageFileEditorTest, LeavesAFileThatIsNotOneMemberALineAsItWas) {
    // In turn: an object on one line, two members on a line, no closing brace, a list, and a value
    // on the line after its key. Some are valid JSON, yet an edit by lines could damage them.
    const std::vector<std::string> broken{
        "{\"TITLE_RANK\": \"Rang\", \"LABEL_ALL\": \"Sav\"}",
        "{\n    \"TITLE_RANK\": \"Rang\", \"LABEL_ALL\": \"Sav\"\n}\n",
        "{\n    \"TITLE_RANK\": \"Rang\",\n",
        "[\n    \"TITLE_RANK\"\n]\n",
        "{\n    \"TITLE_RANK\":\n        \"Rang\"\n}\n",
    };
    for (const std::string& text : broken) {
        // editLanguageKey works on bs.json and appendKeys on the other languages too, so both
        // files get the broken text.
        putFile(lang / "bs.json", text);
        putFile(lang / "fr.json", text);
        // Without this, the message of an earlier round would satisfy the check below.
        prints.clear();
        EXPECT_EQ(editor.editLanguageKey(), 0) << text;
        editor.appendKeys();
        EXPECT_EQ(file("bs"), text);
        EXPECT_EQ(file("fr"), text);
        EXPECT_TRUE(printed("lang/fr.json is not one JSON object of one member a line")) << text;
    }
    std::filesystem::remove(lang / "bs.json");
    // A folder in the file's place cannot be read as a file, whatever rights the test runs with.
    std::filesystem::create_directory(lang / "bs.json");
    EXPECT_EQ(editor.editLanguageKey(), 0);
    EXPECT_TRUE(printed("lang/bs.json cannot be read"));
}

TEST_F(LanguageFileEditorTest, RefusesAReadOnlyFolder) {
    const std::string before = file("bs");
    // Taking the write right from the folder blocks new files in it, which an atomic write needs,
    // although bs.json itself keeps its own rights.
    std::filesystem::permissions(lang,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(editor.editLanguageKey(), 0);
    // Given back before the checks, since the files inside could not be deleted without it.
    std::filesystem::permissions(lang, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(file("bs"), before);
    EXPECT_TRUE(printed("cannot be written"));
}

TEST_F(LanguageFileEditorTest, ListsTheEnglishKeysThatALanguageLacks) {
    // With a single key left, any other English key, such as TITLE_SORRY, must be reported as
    // missing.
    putFile(lang / "pt.json", "{\n    \"TITLE_ERROR\": \"Erro\"\n}\n");
    editor.printMissingKeys();
    ASSERT_GE(prints.size(), 3u);
    EXPECT_EQ(prints[0], "verify tranlated strings");
    EXPECT_EQ(prints[1], "pt");
    EXPECT_TRUE(printed("\t missing:TITLE_SORRY"));
    EXPECT_FALSE(printed("\t missing:TITLE_ERROR"));
    // Spanish has every key: its code and an empty line, nothing between.
    const auto spanish = std::ranges::find(prints, "es");
    // The next line reads through this iterator, so the test has to stop here if "es" was not
    // printed.
    ASSERT_NE(spanish, prints.end());
    EXPECT_EQ(*std::next(spanish), "");
}

} // namespace
} // namespace virelle::test
