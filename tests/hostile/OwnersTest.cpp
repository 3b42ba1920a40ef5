/*
 * Checks how Owners assigns the places of a backend to the people of a run, and whose credentials
 * a request bears. Short helpers build places the way the inventory holds them: table rows with
 * JSON keys and values, realtime leaves by path, and stored files. Each test makes its Owners from
 * the same two people and the same small inventory, which supplies the ids that a person's own
 * record lacks.
 */
#include "hostile/Inventory.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using nlohmann::json;

// Both key and value are kept as JSON text, so the key of a row is an array such as ["annUid"].
Inventory::Place row(const std::string& table, const json& key, const json& value) {
    return {.table = table, .key = key.dump(), .text = value.dump()};
}

// The owner is null unless given, so for most leaves the path alone has to tell whose they are.
Inventory::Place leaf(const std::string& path, const json& owner = nullptr) {
    return row("realtime_nodes", json::array({path}),
               {{"path", path}, {"value", 1}, {"owner", owner}});
}

Inventory::Place file(const std::string& path) {
    // Unlike a row, a file has its bare path as the key, not JSON.
    return {.table = "storage", .key = path, .text = R"({"bytes":1})"};
}

class OwnersTest : public testing::Test {
protected:
    // Ann is known by name; Dee signed up during the run, known by her Facebook id alone.
    std::vector<Person> people = {
        {.name = "Ann",
         .credentials = {"ann-session"},
         .uid = "annUid",
         .localId = "annLocal",
         .facebookId = "111"},
        {.name = "Dee", .credentials = {"dee-token"}, .facebookId = "444"}};
    // Built on the spot by a lambda that is called at once. These rows tie Dee's id 444 to deeUid
    // and deeLocal, without which her places could not be traced to her. Each place is stored
    // under its table and key, joined by a space.
    Inventory inventory = [] {
        Inventory made;
        for (Inventory::Place place :
             {row("_User", json::array({"deeUid"}),
                  {{"objectId", "deeUid"}, {"facebookId", "444"}}),
              row("identity_links", json::array({"facebook.com", "444"}),
                  {{"federated_id", "444"}, {"local_id", "deeLocal"}}),
              row("identity_accounts", json::array({"deeLocal"}), {{"local_id", "deeLocal"}})})
            made.places.emplace(place.table + " " + place.key, place);
        return made;
    }();
};

TEST_F(OwnersTest, EachPlaceIsItsPlayersByTheRulesOfTheBackend) {
    const Owners owners(people, inventory);
    // An empty name means that the place is nobody's, while an id that matches no person yields a
    // text naming the account. The owner field decides for a play of a top hit but not for
    // lastTime, which stays nobody's although annLocal is given there.
    const std::vector<std::pair<Inventory::Place, std::string>> cases = {
        {leaf("Users/annLocal/exp"), "Ann"},
        {leaf("_users/deeLocal/secret"), "Dee"},
        {leaf("Records/ode_to_joy/annLocal/scoreViolin"), "Ann"},
        {leaf("DailyChallengeResult/1789948800000/deeLocal/scoreViolin"), "Dee"},
        {leaf("ShareSong/shared1/userLike/annLocal"), "Ann"},
        {leaf("IdReference/444"), "Dee"},
        // A play of a top hit is its writer's, as the backend keeps it.
        {leaf("TopHitSongs/ode_to_joy/1790000000000", "deeLocal"), "Dee"},
        // Shared counts and the server's own are nobody's.
        {leaf("ShareSong/shared1/likeCount"), ""},
        {leaf("ShareSong/shared1/title"), ""},
        {leaf("TopHitSongs/ode_to_joy/lastTime", "annLocal"), ""},
        {leaf("Versions/android"), ""},
        // A place of somebody who has no account is nobody's that the run knows.
        {leaf("Users/nobodyLocal/exp"), "the account nobodyLocal"},
        {row("_User", json::array({"annUid"}), {{"objectId", "annUid"}}), "Ann"},
        {row("_Session", json::array({"s1"}), {{"user", "deeUid"}}), "Dee"},
        {row("SharedSong", json::array({"s2"}), {{"owner", "annUid"}}), "Ann"},
        {row("ChallengeSong", json::array({"c1"}), {{"songId", "x"}}), ""},
        {row("identity_tokens", json::array({"digest"}), {{"local_id", "annLocal"}}), "Ann"},
        {file("SharedPictures/annUid/rank.png"), "Ann"},
        {file("SharedSongs/Tune_deeUid/violin.rmid"), "Dee"},
        {file("SharedPictures/guests/0123.png"), ""},
        {file("Songs/ode_to_joy.rmid/ode_to_joy.rmid"), ""},
    };
    // The table and key are printed on a failure, since the loop alone would not show which case
    // it was.
    for (const auto& [place, owner] : cases)
        EXPECT_EQ(owners.of(place), owner) << place.table << " " << place.key;
}

TEST_F(OwnersTest, ARequestIsTheirsWhoseCredentialsItBears) {
    const Owners owners(people, inventory);
    // The credential is found in a header here and inside a JSON body below; ids such as annUid
    // are no credentials, so merely naming them makes nobody a bearer.
    EXPECT_EQ(owners.bearersOf("GET /x HTTP/1.1\r\nX-Parse-Session-Token: ann-session\r\n"),
              std::set<std::string>{"Ann"});
    EXPECT_EQ(owners.bearersOf(R"({"postBody":"access_token=dee-token"})"),
              std::set<std::string>{"Dee"});
    EXPECT_EQ(owners.bearersOf("naming annUid and annLocal, bearing nothing"),
              std::set<std::string>{});
}

TEST_F(OwnersTest, OnlyThoseWithAnAccountAreKnown) {
    const Owners owners(people, inventory);
    // Being among the people is not enough: the inventory holds account rows for Dee but none for
    // Ann, although her places are still traced to her by the ids in her record.
    EXPECT_TRUE(owners.isKnown("Dee"));
    EXPECT_FALSE(owners.isKnown("Ann"));
    EXPECT_FALSE(owners.isKnown("the account nobodyLocal"));
}

} // namespace
} // namespace virelle::test
