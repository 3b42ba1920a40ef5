/*
 * Checks the file, JSON, text and encoding helpers at their edges. The file tests work in
 * temporary folders and look at what is left there afterwards, since a write has to replace its
 * target as a whole or leave the old one and no draft. Readers and parsers report bad input
 * through an empty result instead of an exception.
 */
#include "engine/io/AtomicFile.h"
#include "engine/io/Encoding.h"
#include "engine/io/Json.h"
#include "engine/io/Text.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <algorithm>

namespace virelle::test {
namespace {

using namespace std::string_literals;

TEST(Files, OnlyASingleComponentIsSafe) {
    // The s suffix keeps the length of a literal, so the last name arrives with its zero byte
    // instead of ending at a.
    for (const std::string& name : {""s, "."s, ".."s, "../a"s, "a/b"s, "/a"s, "a\\b"s, "a\0b"s})
        EXPECT_FALSE(isSafePathComponent(name)) << name;
    for (const char* name : {"a.rmid", "Op. 3.mid", "Wait....mid", "Серенада"})
        EXPECT_TRUE(isSafePathComponent(name)) << name;
}

TEST(AtomicFile, WritersInOneFolderKeepApartAndAnUnfinishedOneLeavesNothing) {
    TemporaryFolder folder;
    putFile(folder / "a", "old");
    {
        AtomicFile unfinished(folder / "a");
        unfinished.write("new");
        // The function returns an error code, so false means success. The draft for a is still
        // open here, so the two writers must not share a draft name.
        EXPECT_FALSE(writeFileAtomically(folder / "b", "other"));
        unfinished.write("er");
    }
    EXPECT_EQ(readFile(folder / "a"), "old");
    EXPECT_EQ(readFile(folder / "b"), "other");
    // Destroying the unfinished writer has to remove its draft, which would be a third entry.
    EXPECT_EQ(listFolder(folder.path()).size(), 2u);
}

TEST(AtomicFile, AReplacedFileKeepsItsModeAndANewOneIsTheOwnersAlone) {
    const auto modeOf = [](const Path& file) {
        struct stat status {};
        ::lstat(file.c_str(), &status);
        return status.st_mode & 0777;
    };
    TemporaryFolder folder;
    // An ordinary owner cannot open a file of mode 0444 for writing, but putting a new file in its
    // place needs rights on the folder only.
    for (const mode_t mode : {0644, 0600, 0640, 0444}) {
        const Path file = putFile(folder / "language.json", "old");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        EXPECT_FALSE(writeFileAtomically(file, "new"));
        EXPECT_EQ(readFile(file), "new");
        EXPECT_EQ(modeOf(file), mode) << std::oct << mode;
        std::filesystem::remove(file);
    }
    EXPECT_FALSE(writeFileAtomically(folder / "new", "data"));
    EXPECT_EQ(modeOf(folder / "new"), 0600u);
    // A link's target is no business of the file that takes the link's place.
    const Path open = putFile(folder / "open", "kept");
    ::chmod(open.c_str(), 0666);
    std::filesystem::create_symlink(open, folder / "linked");
    EXPECT_FALSE(writeFileAtomically(folder / "linked", "data"));
    EXPECT_EQ(modeOf(folder / "linked"), 0600u);
}

TEST(Files, AFileLongerThanTheLimitIsNotRead) {
    TemporaryFolder folder;
    const Path file = putFile(folder / "a", "1234");
    // The limit is inclusive, and a longer file gives nothing rather than its first bytes.
    EXPECT_EQ(readFile(file, 4), "1234");
    EXPECT_FALSE(readFile(file, 3));
}

// Whatever lies at the target's name or at a draft's name is never written through nor opened.
TEST(AtomicFile, ReplacesALinkRefusesAFolderAndNeverOpensWhatLiesAround) {
    TemporaryFolder folder;
    TemporaryFolder outside;
    const Path secret = putFile(outside / "secret", "kept");
    std::filesystem::create_symlink(secret, folder / "picture.png");
    std::filesystem::create_directory(folder / "folder");
    // Opening a pipe waits for someone at its other end, so a writer that opened this one, or the
    // one named .draft-2, would hang the test.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / ".draft-0");
    std::filesystem::create_symlink(secret, folder / ".draft-1");
    ASSERT_EQ(::mkfifo((folder / ".draft-2").c_str(), 0600), 0);
    putFile(folder / ".draft-3", "left by a killed writer");
    std::filesystem::create_directory_symlink(outside.path(), folder / "linked");

    EXPECT_FALSE(writeFileAtomically(folder / "picture.png", "png"));
    EXPECT_FALSE(writeFileAtomically(folder / "pipe", "data"));
    EXPECT_EQ(writeFileAtomically(folder / "folder", "data"),
              std::make_error_code(std::errc::is_a_directory));
    // An error is wanted here: a folder reached through a link is refused, so secret stays as it
    // was and no draft appears beside it.
    EXPECT_TRUE(writeFileAtomically(folder / "linked" / "secret", "data"));
    EXPECT_EQ(readFile(folder / "picture.png"), "png");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "picture.png"));
    EXPECT_EQ(readFile(secret), "kept");
    EXPECT_EQ(listFolder(outside.path()).size(), 1u);

    // Only the ordinary file .draft-3 goes; the folder, the link and the pipe with such names
    // stay.
    AtomicFile::removeLeftoverDrafts(folder.path());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    EXPECT_THAT(names, testing::ElementsAre(".draft-0", ".draft-1", ".draft-2", "folder", "linked",
                                            "picture.png", "pipe"));
}

TEST(Json, ReadsTolerantly) {
    const auto json = parseJson(R"({"n": "12.5", "huge": 1e30, "null": null, "map": [],
                                    "ids": ["a", 7, {}], "time": 1773576000000, "nan": "nan"})");
    const JsonView view(json);
    EXPECT_EQ(view["n"].number(), 12.5);
    EXPECT_EQ(view["time"].integer64(), 1'773'576'000'000);
    // The number is turned into text and the object is skipped.
    EXPECT_THAT(view["ids"].texts(), testing::ElementsAre("a", "7"));
    EXPECT_TRUE(view["map"].members().empty());
    EXPECT_FALSE(view["null"].isPresent());
    // 1e30 does not fit 64 bits, the time does not fit 32, and nan is no number. Joined by ||, all
    // three results have to be empty.
    EXPECT_FALSE(view["huge"].integer64() || view["time"].integer() || view["nan"].number());
    // Stepping into a value of the wrong kind gives an absent view, so a chain needs no checks
    // between its steps.
    EXPECT_FALSE(view["n"]["deeper"].at(3).text() || view["n"].flag());
}

TEST(Json, HostileTextNeitherThrowsNorOverflows) {
    EXPECT_FALSE(parseJson(""));
    EXPECT_FALSE(parseJson("{\"a\":"));
    // Well formed but nested 50,000 deep, so it has to be refused before recursion uses up the
    // stack.
    EXPECT_FALSE(parseJson(std::string(50'000, '[') + std::string(50'000, ']')));
    EXPECT_EQ(toJsonText("a\xFF"), "\"a\uFFFD\"");
}

TEST(Text, WorksOnCharactersNotBytes) {
    EXPECT_EQ(trim(" \t a b\r\n"), "a b");
    EXPECT_EQ(trim("  "), "");
    EXPECT_EQ(characterCount("é日🎻a"), 4u);
    // The limit counts the characters kept, and the dots come on top of it.
    EXPECT_EQ(shorten("é日🎻a", 3), "é日🎻...");
    EXPECT_EQ(shorten("é日🎻", 3), "é日🎻");
    // "é" is 2 bytes, "日" 3, "🎻" 4.
    EXPECT_EQ(firstBytes("é日🎻a", 10), "é日🎻a");
    EXPECT_EQ(firstBytes("é日🎻a", 9), "é日🎻");
    // The first two characters take 5 bytes and the third would make it 9, so at 8 it is left out
    // whole.
    EXPECT_EQ(firstBytes("é日🎻a", 8), "é日");
    EXPECT_EQ(firstBytes("é日🎻a", 1), "");
    EXPECT_EQ(toUpperCase("iyi ß"), "IYI SS");
    // In Turkish the capital of i keeps its dot, so the language changes the result.
    EXPECT_EQ(toUpperCase("iyi", "TR"), "İYİ");
    EXPECT_TRUE(containsIgnoringCase("Dvořák", "ŘÁ"));
}

TEST(Encoding, MatchesTheStandardVectors) {
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Three bytes, the last of them zero, give four characters without padding.
    EXPECT_EQ(base64Encode("fo\0"s), "Zm8A");
    EXPECT_EQ(base64Decode("Zm8A"), "fo\0"s);
    EXPECT_FALSE(base64Decode("Zm*A"));
}

} // namespace
} // namespace virelle::test
