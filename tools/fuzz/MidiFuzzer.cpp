#include "music/SongLoader.h"
#include "music/midi/MidiReader.h"
#include "music/midi/MidiWriter.h"

#include <cstdlib>

using namespace virelle;

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

/// What the writer makes of any file must read back, and write again to the same bytes.
void checkRoundTrip(std::string_view bytes) {
    const auto file = readMidi(bytes);
    if (!file)
        return;
    const std::string written = writeMidi(*file);
    const auto again = readMidi(written);
    require(again && writeMidi(*again) == written);
}

/// A track that the list offers must load with notes, unless the file has only one track.
void checkListedTrackLoads(std::string_view bytes) {
    const auto list = SongLoader::getTrackListFromBytes(bytes);
    if (!list.tracks || list.tracks->empty())
        return;
    const auto result = SongLoader::loadSongFromBytes(
        bytes, {.trackName = list.tracks->back().name, .setViolin = true});
    require(result.song ? !result.song->melody.empty() : result.message == "No track to play");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkRoundTrip(bytes);
    checkListedTrackLoads(bytes);
    SongLoader::loadSongFromBytes(bytes);
    SongLoader::loadSongFromBytes(bytes, {.setViolin = true});
    return 0;
}
