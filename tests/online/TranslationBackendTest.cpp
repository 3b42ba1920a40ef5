/*
 * Exercises the backend functions through which players translate the app's texts, with a real
 * local backend and three players. The fixture wraps each function in a small helper, and the
 * tests build on the state left by earlier calls: players register, translate, vote and edit, and
 * the lists are read after each stage. The sender's session decides who is acting, so several
 * requests name somebody else on purpose. The second test covers the screenshots that go with a
 * text.
 */
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "support/LocalBackend.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace virelle::test {
namespace {

using Player = LocalBackend::Player;

constexpr EpochMilliseconds now = 1'773'576'000'000;
// A key that exists in the English texts; the lists are searched for this one row.
constexpr char key[] = "TITLE_ERROR";

struct TranslationBackendTest : ::testing::Test {
    // Returns the whole reply, so that refusals can be looked at, and drops the HTTP status. A
    // body that is not JSON becomes null: contains() is then false, but value() throws.
    Json call(const Player& player, const std::string& function, const Json& parameters) {
        const HttpResponse reply =
            backend.requestAs(player.session, "POST", "functions/" + function, parameters);
        return parseJson(reply.body).value_or(Json());
    }

    // For calls that must succeed: a missing result is reported with the function's name and the
    // reply. The test goes on, and the caller gets null when the reply is an object without a
    // result.
    Json result(const Player& player, const std::string& function, const Json& parameters) {
        const Json reply = call(player, function, parameters);
        EXPECT_TRUE(reply.contains("result")) << function << ": " << reply.dump();
        return reply.value("result", Json());
    }

    // The address is made from the name, so each translator needs a name of their own.
    void registerTranslator(const Player& player, const std::string& name) {
        result(player, "registerUser",
               {{"_name", name},
                {"email", name + "@example.org"},
                // Neither names anybody: the session does.
                {"password", "0123456789abcdef0123456789abcdef"},
                {"username", "somebody-else"},
                {"userLang", "de"}});
    }

    // Returns the whole reply rather than the result alone, which leaves the check to the caller.
    Json translate(const Player& player, const std::string& text) {
        return call(player, "addToTranslateCommunity",
                    {{"userLang", "de"},
                     {"stringValue", text},
                     {"keyName", key},
                     {"username", player.username},
                     {"valueText", "Error"}});
    }

    Json vote(const Player& voter, const Player& owner) {
        return result(voter, "voteATranslation",
                      {{"keyName", key},
                       {"ownerUsername", owner.username},
                       {"userLang", "de"},
                       {"voterUsername", voter.username}});
    }

    // Goes through the list of all texts for the row of the key. Without such a row it returns
    // null, on which the callers' value() throws, so a missing row cannot pass as an empty one.
    Json topRow(const Player& player) {
        for (const Json& row : result(player, "getTopTranslationByLang", {{"userLang", "de"}})) {
            if (row.at("keyName") == key)
                return row;
        }
        return {};
    }

    // Declared before the players, since members are initialised in this order and each player is
    // added to the running backend.
    LocalBackend backend{now};
    Player ann = backend.addPlayer("Ann");
    Player bob = backend.addPlayer("Bob");
    Player cid = backend.addPlayer("Cid");
};

TEST_F(TranslationBackendTest, TranslatorsTranslateVoteAndEditOnlyTheirOwn) {
    const Json english =
        Json::parse(readFile(Folders::standard().resources / "lang/en.json").value());
    // Before anybody translates, the list already has as many rows as there are English texts,
    // with no owner and no votes.
    const Json list = result(cid, "getTopTranslationByLang", {{"userLang", "de"}});
    EXPECT_EQ(list.size(), english.size());
    // The defaults "?" and -1 differ from the values expected, so a field that is absent fails the
    // check; the same holds for most defaults below.
    EXPECT_EQ(topRow(cid).value("ownerUsername", "?"), "");
    EXPECT_EQ(topRow(cid).value("like", -1), 0);

    // Nobody translates before registering, and nobody without a session.
    EXPECT_EQ(call(cid, "addToTranslateCommunity",
                   {{"userLang", "de"}, {"stringValue", "Fehler"}, {"keyName", key}})
                  .value("code", 0),
              142);
    // Unlike the translation above, this reports the missing registration as an ordinary result
    // and not as an error.
    EXPECT_EQ(result(cid, "updateUserInfo",
                     {{"userLang", "de"}, {"email", "cid@example.org"}, {"userName", "Cid"}}),
              "NO_EMAIL");
    // A copy of Cid with another session: the username is a real one, so only the forged session
    // can be the reason for the refusal.
    Player stranger = cid;
    stranger.session = "r:forged";
    EXPECT_FALSE(call(stranger, "registerUser",
                      {{"_name", "X"}, {"email", "x@example.org"}, {"userLang", "de"}})
                     .contains("result"));

    registerTranslator(ann, "ann");
    registerTranslator(bob, "bob");
    // An address belongs to one translator.
    EXPECT_FALSE(call(cid, "registerUser",
                      {{"_name", "Cid"}, {"email", "ann@example.org"}, {"userLang", "de"}})
                     .contains("result"));

    EXPECT_EQ(translate(ann, "Fehler").at("result").at("Value"), "Fehler");
    EXPECT_EQ(translate(bob, "Irrtum").at("result").at("Value"), "Irrtum");
    // Bob repeats the text Ann already gave. The reply says so, and his own "Irrtum" stays, as the
    // votes and the final list show.
    EXPECT_EQ(translate(bob, "Fehler").at("result").value("valueTranslated", false), true);
    // Neither translation has a vote yet, and the earlier one is on top.
    EXPECT_EQ(topRow(cid).value("translatedValue", ""), "Fehler");

    // One vote per voter; the top translation follows the votes.
    EXPECT_EQ(vote(cid, bob).value("Like", -1), 1);
    // Cid's second vote and Bob's vote for himself both leave the count at 1; Ann's below makes it
    // 2. Cid votes without being registered, as his registration was refused above.
    EXPECT_EQ(vote(cid, bob).value("Like", -1), 1);
    EXPECT_EQ(vote(bob, bob).value("Like", -1), 1);
    EXPECT_EQ(topRow(cid).value("translatedValue", ""), "Irrtum");
    EXPECT_EQ(topRow(cid).value("ownerUsername", ""), bob.username);
    EXPECT_EQ(vote(ann, bob).value("Like", -1), 2);

    // An edit replaces the sender's own translation, whoever the request names.
    translate(ann, "Fehlermeldung");
    const Json all =
        result(cid, "getAllTranslationByKeyNLang", {{"userLang", "de"}, {"keyName", key}});
    // Ann has sent two texts but owns one row. Bob's comes first with his two votes, although hers
    // was there before.
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].at("Value"), "Irrtum");
    EXPECT_EQ(all[0].at("Like"), 2);
    EXPECT_EQ(all[0].at("Owner").at("Name"), "bob");
    EXPECT_EQ(all[1].at("Value"), "Fehlermeldung");
    EXPECT_EQ(all[1].at("LanguageKey").at("Value"), "Error");

    const Json own = result(cid, "getAllTranslationByKeyNUser",
                            {{"userLang", "de"}, {"username", ann.username}});
    // The line break falls between a key and its value, where JSON ignores white space, so it is
    // not part of the expected text.
    EXPECT_EQ(own, Json::parse(R"([{"keyName": "TITLE_ERROR", "translation": {"Value":
                                  "Fehlermeldung"}}])"));
    EXPECT_EQ(result(ann, "updateUserInfo",
                     {{"userLang", "fr"}, {"email", "ann@example.org"}, {"userName", "Ann B."}}),
              Json::parse(R"({"Name": "Ann B.", "email": "ann@example.org", "Language": "fr"})"));
}

TEST_F(TranslationBackendTest, AScreenshotIsOfferedWhereStorageHoldsOne) {
    // Having no screenshot is an ordinary answer with an empty object, while a key that would lead
    // out of the folder gets no result at all.
    EXPECT_EQ(result(ann, "getKeyImageByKeyName", {{"keyName", key}}), Json::object());
    EXPECT_FALSE(call(ann, "getKeyImageByKeyName", {{"keyName", "../../port"}}).contains("result"));

    // The operator places the screenshots: no player may store one.
    const auto upload = [&](const std::string& bytes) {
        const Path folder = backend.dataFolder() / "storage" / "TranslationScreenshots";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "TITLE_ERROR.png", std::ios::binary) << bytes;
    };
    upload("first picture");
    const Json first = result(ann, "getKeyImageByKeyName", {{"keyName", key}}).at("Image");
    EXPECT_EQ(backend.fetch({.url = first.at("url")}).body, "first picture");
    // While the file is unchanged, another player gets exactly the same name and address.
    EXPECT_EQ(result(bob, "getKeyImageByKeyName", {{"keyName", key}}).at("Image"), first);

    upload("second picture");
    const Json second = result(ann, "getKeyImageByKeyName", {{"keyName", key}}).at("Image");
    // The file name on disk has not changed, so the name in the answer must reflect the new file.
    // The two contents also differ in length, so the test does not tell which property of the file
    // is used.
    EXPECT_NE(second.at("name"), first.at("name"));
}

} // namespace
} // namespace virelle::test
