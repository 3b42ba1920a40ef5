/*
 * Builds the fixed song lists, some by filtering the catalogue by collection and others from names
 * written here. Names become ids through the same function in both cases. The tutorial records
 * take their title and author from the catalogue, but their file from the caller.
 */
#include "music/SongCollections.h"

#include "music/catalogue/CatalogueRow.h"

#include <algorithm>

namespace virelle::songCollections {

namespace {

std::vector<std::string> idsIn(SongCollection collection) {
    // Ids come in catalogue order, and the list is empty if no row belongs to the collection.
    std::vector<std::string> ids;
    for (const CatalogueRow& row : catalogueRows()) {
        if (row.collection == collection)
            ids.push_back(songIdOf(row.name));
    }
    return ids;
}

SongRecord tutorialRecord(std::string_view name, std::string file) {
    SongRecord record{.file = std::move(file), .isTutorial = true};
    const auto rows = catalogueRows();
    // Without a row of that name, the record keeps its default title and author but still has its
    // file.
    if (const auto row = std::ranges::find(rows, name, &CatalogueRow::name); row != rows.end()) {
        record.title = row->title;
        record.author = row->author;
    }
    return record;
}

} // namespace

std::vector<std::string> christmasEasy() {
    return idsIn(SongCollection::ChristmasEasy);
}

std::vector<std::string> christmasAdvanced() {
    return idsIn(SongCollection::ChristmasAdvanced);
}

std::vector<std::string> popular() {
    return idsIn(SongCollection::Popular);
}

std::vector<std::string> defaultFavorites() {
    return {songIdOf("ode_to_joy"), songIdOf("jingle_bells"), songIdOf("amazing_grace")};
}

std::vector<std::string> carousel() {
    return {songIdOf("silent_night_advanced"), songIdOf("we_wish_you_a_merry_christmas"),
            songIdOf("the_first_noel"), songIdOf("deck_the_halls")};
}

SongRecord tutorialSong() {
    return tutorialRecord("twinkle_twinkle", songIdOf("twinkle_twinkle"));
}

SongRecord tutorialCarol() {
    // The name only finds the title and author; the file played is a different one from the
    // catalogue song's.
    return tutorialRecord("jingle_bells", "jingle_bells_tutorial.mid");
}

} // namespace virelle::songCollections
