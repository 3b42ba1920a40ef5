#include "engine/io/AtomicFile.h"
#include "engine/io/Encoding.h"
#include "engine/io/Json.h"
#include "engine/io/Text.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace virelle::test {
namespace {

using namespace std::string_literals;

TEST(Files, OnlyASingleComponentIsSafe) {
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
        EXPECT_FALSE(writeFileAtomically(folder / "b", "other"));
        unfinished.write("er");
    }
    EXPECT_EQ(readFile(folder / "a"), "old");
    EXPECT_EQ(readFile(folder / "b"), "other");
    EXPECT_EQ(listFolder(folder.path()).size(), 2u);
}

TEST(Json, ReadsTolerantly) {
    const auto json = parseJson(R"({"n": "12.5", "huge": 1e30, "null": null, "map": [],
                                    "ids": ["a", 7, {}], "time": 1773576000000, "nan": "nan"})");
    const JsonView view(json);
    EXPECT_EQ(view["n"].number(), 12.5);
    EXPECT_EQ(view["time"].integer64(), 1'773'576'000'000);
    EXPECT_THAT(view["ids"].texts(), testing::ElementsAre("a", "7"));
    EXPECT_TRUE(view["map"].members().empty());
    EXPECT_FALSE(view["null"].isPresent());
    EXPECT_FALSE(view["huge"].integer64() || view["time"].integer() || view["nan"].number());
    EXPECT_FALSE(view["n"]["deeper"].at(3).text() || view["n"].flag());
}

TEST(Json, HostileTextNeitherThrowsNorOverflows) {
    EXPECT_FALSE(parseJson(""));
    EXPECT_FALSE(parseJson("{\"a\":"));
    EXPECT_FALSE(parseJson(std::string(50'000, '[') + std::string(50'000, ']')));
    EXPECT_EQ(toJsonText("a\xFF"), "\"a\uFFFD\"");
}

TEST(Text, WorksOnCharactersNotBytes) {
    EXPECT_EQ(trim(" \t a b\r\n"), "a b");
    EXPECT_EQ(trim("  "), "");
    EXPECT_EQ(characterCount("é日🎻a"), 4u);
    EXPECT_EQ(shorten("é日🎻a", 3), "é日🎻...");
    EXPECT_EQ(shorten("é日🎻", 3), "é日🎻");
    // "é" is 2 bytes, "日" 3, "🎻" 4.
    EXPECT_EQ(firstBytes("é日🎻a", 10), "é日🎻a");
    EXPECT_EQ(firstBytes("é日🎻a", 9), "é日🎻");
    EXPECT_EQ(firstBytes("é日🎻a", 8), "é日");
    EXPECT_EQ(firstBytes("é日🎻a", 1), "");
    EXPECT_EQ(toUpperCase("iyi ß"), "IYI SS");
    EXPECT_EQ(toUpperCase("iyi", "TR"), "İYİ");
    EXPECT_TRUE(containsIgnoringCase("Dvořák", "ŘÁ"));
}

TEST(Encoding, MatchesTheStandardVectors) {
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(base64Encode("fo\0"s), "Zm8A");
    EXPECT_EQ(base64Decode("Zm8A"), "fo\0"s);
    EXPECT_FALSE(base64Decode("Zm*A"));
}

} // namespace
} // namespace virelle::test
