/*
 * In debug mode, writes three text files about a loaded song into the documents folder, and
 * otherwise does nothing.
 */
#include "music/SongDump.h"

#include "engine/Platform.h"
#include "engine/io/Text.h"
#include "music/midi/MidiDump.h"

namespace virelle {

void writeContentForDebug(const Platform& platform, const std::string& songFile,
                          const MidiFile& events, const MidiFile& notes) {
    // The extension goes first, so "tune.mid" gives "tune.stats", "tune.opus" and "tune.score".
    const std::string song = replaceAll(replaceAll(songFile, ".rmid", ""), ".mid", "");
    if (!platform.log.debugMode() || !isSafePathComponent(song))
        return;
    const auto write = [&](const std::string& name, const std::string& text) {
        // A failure is only logged, and the remaining files are still tried.
        if (const auto error = writeFileAtomically(platform.folders.documents / name, text))
            platform.log.warning("Cannot write " + name + ": " + error.message());
    };
    write(song + ".stats", describeStatistics(notes));
    write(song + ".opus", describeEvents(events));
    write(song + ".score", describeEvents(notes));
}

} // namespace virelle
