#pragma once

#include "engine/base/Owner.h"
#include "engine/io/Json.h"
#include "music/Instrument.h"
#include "music/SongRecord.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace virelle {

struct Services;

/// Walks the catalogue and checks that each part of each song either loads from the device or
/// downloads from cloud storage and then loads. The results are kept by song file and instrument
/// name until the run ends, and can be saved while the walk still goes.
class SongPartCheck : public Owner {
public:
    using Print = std::function<void(const std::string&)>;

    static constexpr char resultFile[] = "TestSongError.txt";

    SongPartCheck(Services& services, Print print);

    /// From the first song, once the parts that cloud storage offers are known. One song is checked
    /// at a time; its three parts may wait for downloads together, and the next song follows the
    /// last of them.
    void start();
    const Json& results() const { return m_results; }
    /// Prints the results as a table and writes them as plain JSON into the documents folder.
    void saveResults() const;

private:
    void checkNextSong();
    void checkPart(const SongRecord& song, int index);
    void partDone(int index);
    void record(const SongRecord& song, int index, const std::string& message);

    Services& m_services;
    Print m_print;
    Json m_results = Json::object();
    std::size_t m_next = 0;
    int m_partsLeft = 0;
};

} // namespace virelle
