#pragma once

#include "engine/base/Owner.h"
#include "engine/base/Time.h"
#include "engine/io/Json.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace virelle {

struct Services;

/// Copies catalogue song parts from cloud storage through the device back into the catalogue's
/// "Songs/", one at a time, from entry 178 of the developer's "allSongTable" on. It is an
/// operator's tool: the catalogue is the server's, so it stores with the own backend's master key.
/// Its prints name song ids and paths inside the documents folder, never the deployment's values.
class SongReupload : public Owner {
public:
    using Print = std::function<void(const std::string&)>;

    /// A JSON list of {songId, instrument} in the documents folder, placed there by the developer.
    static constexpr char tableFile[] = "allSongTable";
    /// Entries are counted from 1, in the prints too.
    static constexpr std::size_t firstEntry = 178;
    static constexpr int downloadTries = 3;
    static constexpr Milliseconds startDelay{5000};

    SongReupload(Services& services, Print print);

    /// Reads the table at once and starts the walk after the delay.
    void start();

private:
    struct Entry {
        std::string songId;
        /// The catalogue's member for the part, "violinFile" for instance.
        std::string instrument;
        /// 1 for the violin to 3 for the cello.
        int index = 0;
    };

    bool readTable();
    /// Nothing when it names no song or no known instrument.
    static std::optional<Entry> entryOf(JsonView entry);
    /// Goes from the walk's place to the first entry that it can send, and sends it.
    void sendNext();
    void download(const Entry& entry, int attempt);
    void upload(const Entry& entry, const std::string& file);

    Services& m_services;
    Print m_print;
    /// Nothing in place of an entry that cannot be sent.
    std::vector<std::optional<Entry>> m_table;
    /// The index of the entry on its way.
    std::size_t m_next = firstEntry - 1;
};

} // namespace virelle
