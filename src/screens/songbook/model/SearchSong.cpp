/*
 * Ranks songs by how many words of a query they contain. `init` stores each song with a lower-case
 * text to search in, and `search` splits the query, scores each entry against it and sorts the
 * hits. Words match anywhere in the text, even inside a longer word.
 */
#include "screens/songbook/model/SearchSong.h"

#include <algorithm>

namespace virelle {

namespace {

// Bytes outside A to Z pass unchanged, so the bytes of a UTF-8 accented letter stay intact but
// keep their case.
std::string lowerAscii(std::string text) {
    for (char& byte : text) {
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<char>(byte - 'A' + 'a');
    }
    return text;
}

std::vector<std::string> termsOf(std::string_view query) {
    std::vector<std::string> terms;
    for (std::size_t start = 0; start < query.size();) {
        const std::size_t end = std::min(query.find(' ', start), query.size());
        // Leading or doubled spaces give an empty stretch, which must not become a term: an empty
        // one would be found in every song.
        if (end > start)
            terms.push_back(lowerAscii(std::string(query.substr(start, end - start))));
        start = end + 1;
    }
    return terms;
}

/// What a term has matched is cut out, so that it serves no second term.
int scoreOf(std::string haystack, const std::vector<std::string>& terms) {
    // The text is a copy, so cutting leaves the entry whole. The query "la la" scores 2 on "la la
    // land" but 1 on "la vida".
    int score = 0;
    for (const std::string& term : terms) {
        if (const std::size_t place = haystack.find(term); place != std::string::npos) {
            haystack.erase(place, term.size());
            ++score;
        }
    }
    return score;
}

} // namespace

void SearchSong::init(std::vector<SongRecord> songs) {
    m_entries.clear();
    for (SongRecord& song : songs) {
        std::string haystack = lowerAscii(song.title + " " + song.author);
        m_entries.push_back({std::move(song), std::move(haystack)});
    }
}

std::vector<SongRecord> SearchSong::search(std::string_view text) const {
    struct Match {
        int score;
        const SongRecord* song;
    };

    // A query that is empty or all spaces has no terms, so it finds nothing.
    const std::vector<std::string> terms = termsOf(text);
    std::vector<Match> matches;
    for (const Entry& entry : m_entries) {
        if (const int score = scoreOf(entry.haystack, terms); score > 0)
            matches.push_back({score, &entry.song});
    }
    std::ranges::stable_sort(matches, [](const Match& a, const Match& b) {
        return a.score != b.score ? a.score > b.score : a.song->title < b.song->title;
    });

    std::vector<SongRecord> songs;
    for (const Match& match : matches)
        songs.push_back(*match.song);
    return songs;
}

} // namespace virelle
