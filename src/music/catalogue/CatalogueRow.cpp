/*
 * Holds the table of shipped songs and expands its short rows into full song records. A row states
 * only the violin part's name, key and levels; toRecord derives the file names and keys of the
 * viola and cello parts from it with the help of songParts. The rows are constant data that
 * catalogueRows hands out as a view, while each record owns copies of its text. The rows are
 * sorted by level and, within that, by unlock level, and callers see them in this order, so a new
 * song belongs at the place that its two numbers give it.
 */
#include "music/catalogue/CatalogueRow.h"

#include "music/catalogue/SongParts.h"

#include <algorithm>
#include <array>

namespace virelle {

namespace {

using enum CatalogueRow::Scale;
using enum SongCollection;

// Name, title, author, level, unlock level, key, collection.
constexpr CatalogueRow rows[]{
    {"twinkle_twinkle", "Twinkle, Twinkle, Little Star", "Traditional French", 1, 1, "D", Major,
     Popular},
    {"ode_to_joy", "Ode to Joy", "Ludwig van Beethoven", 1, 1, "D", Major, Popular},
    {"jingle_bells", "Jingle Bells", "James Lord Pierpont", 1, 1, "G", Major, ChristmasEasy},
    {"happy_birthday", "Happy Birthday", "Mildred J. Hill", 1, 1, "G", Major, Popular},
    {"silent_night", "Silent Night", "Franz Xaver Gruber", 1, 1, "C", Major, ChristmasEasy},
    {"mary_had_a_little_lamb", "Mary Had a Little Lamb", "Traditional American", 1, 1, "A", Major,
     None},
    {"amazing_grace", "Amazing Grace", "Traditional American", 1, 1, "G", Major, Popular},
    {"when_the_saints", "When the Saints Go Marching In", "Traditional American", 1, 1, "D", Major,
     None},
    {"coventry_carol", "Coventry Carol", "Traditional English", 1, 2, "G", Minor, ChristmasEasy},
    {"au_clair_de_la_lune", "Au clair de la lune", "Traditional French", 1, 2, "A", Major, None},
    {"in_the_bleak_midwinter", "In the Bleak Midwinter", "Gustav Holst", 1, 2, "G", Major,
     ChristmasEasy},
    {"while_shepherds_watched", "While Shepherds Watched", "Este's Psalter", 1, 2, "G", Major,
     ChristmasEasy},
    {"lo_how_a_rose", "Lo, How a Rose E'er Blooming", "Michael Praetorius", 1, 2, "G", Major,
     ChristmasEasy},
    {"o_du_froehliche", "O du fröhliche", "Traditional Sicilian", 1, 3, "D", Major, ChristmasEasy},
    {"jolly_old_saint_nicholas", "Jolly Old Saint Nicholas", "Traditional American", 1, 3, "G",
     Major, ChristmasEasy},
    {"gabriels_message", "Gabriel's Message", "Traditional Basque", 1, 3, "A", Minor,
     ChristmasEasy},
    {"new_world_largo", "Largo (From the New World)", "Antonín Dvořák", 1, 3, "D", Major, None},
    {"see_amid_the_winters_snow", "See, amid the Winter's Snow", "John Goss", 1, 4, "G", Major,
     ChristmasEasy},
    {"auld_lang_syne", "Auld Lang Syne", "Traditional Scottish", 1, 4, "G", Major, Popular},
    {"bridal_chorus", "Bridal Chorus", "Richard Wagner", 1, 4, "G", Major, None},
    {"o_come_o_come_emmanuel", "O Come, O Come, Emmanuel", "Traditional French", 1, 4, "E", Minor,
     ChristmasEasy},
    {"o_come_all_ye_faithful", "O Come, All Ye Faithful", "John Francis Wade", 1, 4, "G", Major,
     ChristmasEasy},
    {"my_bonnie", "My Bonnie Lies over the Ocean", "Traditional Scottish", 1, 5, "G", Major, None},
    {"brahms_lullaby", "Lullaby", "Johannes Brahms", 1, 5, "D", Major, Popular},
    {"away_in_a_manger", "Away in a Manger", "James R. Murray", 1, 5, "G", Major, ChristmasEasy},
    {"from_heaven_above", "From Heaven Above", "Martin Luther", 1, 5, "D", Major, ChristmasEasy},
    {"o_come_little_children", "O Come, Little Children", "Johann Abraham Peter Schulz", 1, 6, "D",
     Major, ChristmasEasy},
    {"as_with_gladness", "As with Gladness Men of Old", "Conrad Kocher", 1, 6, "G", Major,
     ChristmasEasy},
    {"the_first_noel", "The First Noel", "Traditional English", 1, 6, "D", Major, ChristmasEasy},
    {"once_in_royal_davids_city", "Once in Royal David's City", "Henry Gauntlett", 1, 6, "G", Major,
     ChristmasEasy},
    {"scarborough_fair", "Scarborough Fair", "Traditional English", 1, 6, "E", Minor, Popular},
    {"we_three_kings", "We Three Kings", "John Henry Hopkins Jr.", 1, 7, "G", Major, ChristmasEasy},
    {"good_king_wenceslas", "Good King Wenceslas", "Piae Cantiones", 1, 7, "A", Major,
     ChristmasEasy},
    {"up_on_the_housetop", "Up on the Housetop", "Benjamin Hanby", 1, 7, "D", Major, ChristmasEasy},
    {"frere_jacques", "Frère Jacques", "Traditional French", 1, 7, "G", Major, None},
    {"angels_from_the_realms_of_glory", "Angels from the Realms of Glory", "Henry Smart", 1, 8, "C",
     Major, ChristmasEasy},
    {"go_tell_it_on_the_mountain", "Go, Tell It on the Mountain", "African-American Spiritual", 1,
     8, "G", Major, ChristmasEasy},
    {"long_long_ago", "Long, Long Ago", "Thomas Haynes Bayly", 1, 8, "A", Major, None},
    {"cradle_song", "Away in a Manger (Cradle Song)", "William J. Kirkpatrick", 1, 8, "G", Major,
     ChristmasEasy},
    {"o_christmas_tree", "O Christmas Tree", "Traditional German", 1, 9, "G", Major, ChristmasEasy},
    {"in_dulci_jubilo", "In Dulci Jubilo", "Traditional German", 1, 9, "G", Major, ChristmasEasy},
    {"joy_to_the_world", "Joy to the World", "Lowell Mason", 1, 9, "D", Major, ChristmasEasy},
    {"il_est_ne", "Il est né, le divin Enfant", "Traditional French", 1, 9, "G", Major,
     ChristmasEasy},
    {"the_holly_and_the_ivy", "The Holly and the Ivy", "Traditional English", 1, 9, "G", Major,
     ChristmasEasy},
    {"oh_susanna", "Oh! Susanna", "Stephen Foster", 1, 10, "D", Major, None},
    {"we_wish_you_a_merry_christmas", "We Wish You a Merry Christmas", "Traditional English", 1, 10,
     "G", Major, ChristmasEasy},
    {"i_saw_three_ships", "I Saw Three Ships", "Traditional English", 1, 10, "G", Major,
     ChristmasEasy},
    {"deck_the_halls", "Deck the Halls", "Traditional Welsh", 1, 10, "D", Major, ChristmasEasy},
    {"yankee_doodle", "Yankee Doodle", "Traditional American", 1, 11, "G", Major, None},
    {"it_came_upon_a_midnight_clear", "It Came Upon a Midnight Clear", "Richard Storrs Willis", 2,
     11, "C", Major, ChristmasEasy},
    {"o_little_town_of_bethlehem", "O Little Town of Bethlehem", "Lewis Redner", 2, 11, "F", Major,
     ChristmasEasy},
    {"angels_we_have_heard_on_high", "Angels We Have Heard on High", "Traditional French", 2, 11,
     "G", Major, ChristmasEasy},
    {"i_heard_the_bells", "I Heard the Bells on Christmas Day", "John Baptiste Calkin", 2, 11, "D",
     Major, ChristmasEasy},
    {"hark_the_herald_angels_sing", "Hark! The Herald Angels Sing", "Felix Mendelssohn", 2, 12, "G",
     Major, ChristmasEasy},
    {"simple_gifts", "Simple Gifts", "Joseph Brackett", 2, 12, "G", Major, None},
    {"god_rest_ye_merry_gentlemen", "God Rest Ye Merry, Gentlemen", "Traditional English", 2, 12,
     "E", Minor, ChristmasEasy},
    {"swan_lake", "Swan Lake", "Pyotr Ilyich Tchaikovsky", 2, 12, "G", Minor, Popular},
    {"korobeiniki", "Korobeiniki", "Traditional Russian", 2, 13, "A", Minor, None},
    {"what_child_is_this", "What Child Is This?", "Traditional English", 2, 13, "E", Minor,
     ChristmasEasy},
    {"jupiter", "Jupiter (The Planets)", "Gustav Holst", 2, 13, "G", Major, None},
    {"morning_mood", "Morning Mood", "Edvard Grieg", 2, 13, "F", Major, None},
    {"londonderry_air", "Londonderry Air", "Traditional Irish", 2, 13, "D", Major, Popular},
    {"the_first_noel_advanced", "The First Noel", "Traditional English", 2, 14, "G", Major,
     ChristmasAdvanced},
    {"ding_dong_merrily_on_high", "Ding Dong Merrily on High", "Thoinot Arbeau", 2, 14, "C", Major,
     ChristmasAdvanced},
    {"can_can", "Can-Can", "Jacques Offenbach", 2, 14, "D", Major, Popular},
    {"drunken_sailor", "Drunken Sailor", "Traditional English", 2, 14, "E", Minor, None},
    {"pachelbels_canon", "Pachelbel's Canon", "Johann Pachelbel", 2, 15, "C", Major, Popular},
    {"blue_danube", "The Blue Danube", "Johann Strauss II", 2, 15, "A", Major, Popular},
    {"we_wish_you_advanced", "We Wish You a Merry Christmas", "Traditional English", 2, 15, "C",
     Major, ChristmasAdvanced},
    {"minuet_in_g", "Minuet in G", "Christian Petzold", 2, 15, "G", Major, Popular},
    {"jingle_bells_advanced", "Jingle Bells", "James Lord Pierpont", 2, 16, "A", Major,
     ChristmasAdvanced},
    {"o_holy_night", "O Holy Night", "Adolphe Adam", 3, 16, "C", Major, ChristmasAdvanced},
    {"silent_night_advanced", "Silent Night", "Franz Xaver Gruber", 3, 16, "D", Major,
     ChristmasAdvanced},
    {"eine_kleine_nachtmusik", "Eine kleine Nachtmusik", "Wolfgang Amadeus Mozart", 3, 16, "G",
     Major, Popular},
    {"spring", "Spring (The Four Seasons)", "Antonio Vivaldi", 3, 16, "C", Major, Popular},
    {"habanera", "Habanera (Carmen)", "Georges Bizet", 3, 17, "D", Minor, None},
    {"the_entertainer", "The Entertainer", "Scott Joplin", 3, 17, "C", Major, None},
    {"joy_to_the_world_advanced", "Joy to the World", "Lowell Mason", 3, 17, "G", Major,
     ChristmasAdvanced},
    {"symphony_no_40", "Symphony No. 40", "Wolfgang Amadeus Mozart", 3, 17, "E", Minor, None},
    {"jesu_joy_of_mans_desiring", "Jesu, Joy of Man's Desiring", "Johann Sebastian Bach", 3, 18,
     "G", Major, ChristmasAdvanced},
    {"deck_the_halls_advanced", "Deck the Halls", "Traditional Welsh", 3, 18, "G", Major,
     ChristmasAdvanced},
    {"what_child_is_this_advanced", "What Child Is This?", "Traditional English", 3, 18, "A", Minor,
     ChristmasAdvanced},
    {"god_rest_ye_advanced", "God Rest Ye Merry, Gentlemen", "Traditional English", 3, 18, "A",
     Minor, ChristmasAdvanced},
    {"fur_elise", "Für Elise", "Ludwig van Beethoven", 3, 18, "A", Minor, Popular},
    {"shchedryk", "Shchedryk (Ukrainian Bell Carol)", "Mykola Leontovych", 3, 19, "G", Minor,
     ChristmasAdvanced},
    {"swallowtail_jig", "Swallowtail Jig", "Traditional Irish", 3, 19, "E", Minor, None},
    {"turkish_march", "Turkish March", "Wolfgang Amadeus Mozart", 3, 19, "E", Minor, None},
    {"william_tell", "William Tell Overture", "Gioachino Rossini", 3, 19, "G", Major, None},
    {"soldiers_joy", "Soldier's Joy", "Traditional Scottish", 3, 20, "D", Major, None},
    {"i_saw_three_ships_advanced", "I Saw Three Ships", "Traditional English", 3, 20, "A", Major,
     ChristmasAdvanced},
    {"in_the_hall_of_the_mountain_king", "In the Hall of the Mountain King", "Edvard Grieg", 3, 20,
     "A", Minor, Popular},
    {"irish_washerwoman", "The Irish Washerwoman", "Traditional Irish", 3, 20, "D", Major, None},
};

// Moves the root of a key by a number of semitones, up or down, and drops the octave. The viola's
// shift of -7 and the cello's of -19 therefore give the same root: D becomes G for both. Results
// are spelled with sharps, so F moved by -7 is "A#". The root passed in has to be spelled as in
// the table below, since the lookup compares text.
std::string transposedRoot(std::string_view root, int semitones) {
    constexpr std::array<std::string_view, 12> roots{"C",  "C#", "D",  "D#", "E",  "F",
                                                     "F#", "G",  "G#", "A",  "A#", "B"};
    // The signed size keeps the sum below signed. With an unsigned size a negative shift would
    // turn into a huge number, and its remainder would point to the wrong root.
    constexpr auto octave = std::ssize(roots);
    // The position of the root counts semitones above C, so D is 2 and A is 9. A name that is not
    // in the table gives 12, one past the end, which the remainder below wraps to C.
    const auto index = std::find(roots.begin(), roots.end(), root) - roots.begin();
    // In C++ the remainder of a negative number is negative or zero, here -11 at the lowest, so
    // one octave is added before the second remainder. For D and the cello's shift, -19 % 12 is
    // -7, then 2 - 7 + 12 is 7, which is G. An upward shift that passes B wraps round in the same
    // way.
    return std::string(roots[(index + semitones % octave + octave) % octave]);
}

} // namespace

// Builds the record afresh on each call and changes nothing in the row. For "swan_lake" in G minor
// the file is "swan_lake.rmid", the other parts are "viola_swan_lake.rmid" and
// "cello_swan_lake.rmid", and both of those are in C minor. The collection is not carried over, so
// code that needs it has to read the row. The folder and local path stay unset, which makes
// SongLoader search its resource folder, and the flags for recorded, shared, tutorial and daily
// songs stay false.
SongRecord CatalogueRow::toRecord() const {
    // The other parts' file names are made by putting a prefix in front of this whole id, so it
    // has to carry its extension already.
    const std::string id = songIdOf(name);
    // Moving a melody by a fixed number of semitones changes its root but not its mode, so this
    // one word serves all three parts. Any scale other than Major comes out as "minor", which
    // matters if the enum ever grows.
    const std::string scaleType = scale == Major ? "major" : "minor";
    // Designated initialisers must follow the order in which SongRecord declares its fields, or
    // this does not compile. A field that is not named here takes its default from SongRecord, so
    // a new one needs a line here only when a shipped song should differ from that.
    return {
        .file = id,
        .title = std::string(title),
        .author = std::string(author),
        .level = level,
        .unlockLevel = unlockLevel,
        .chordType = std::string(root),
        .scaleType = scaleType,
        .viola = songParts.viola.fileName(id),
        .cello = songParts.cello.fileName(id),
        .chordViola = transposedRoot(root, songParts.viola.melodyShift),
        .scaleViola = scaleType,
        .chordCello = transposedRoot(root, songParts.cello.melodyShift),
        .scaleCello = scaleType,
    };
}

// Turns the name into the file name that also serves as the id: "can_can" becomes "can_can.rmid".
// It does not look the name up, so a name without a row gives an id just as well. The id has no
// folder in it; SongLoader tries "songs" first and then the folder itself.
std::string songIdOf(std::string_view name) {
    return std::string(name) + ".rmid";
}

// The view points at the constant table itself, so it costs no copy, stays valid for the whole run
// of the program and takes its length from the table. Titles are no key to the rows: "Jingle
// Bells" appears twice, as an easy and as an advanced version, and only the name tells them apart.
std::span<const CatalogueRow> catalogueRows() {
    return rows;
}

} // namespace virelle
