// Makes the violin, viola and cello parts of one song.

#include "Score.h"
#include "music/catalogue/SongParts.h"
#include "music/midi/MidiWriter.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using std::filesystem::path;

std::string contentOf(const path& file) {
    std::ostringstream content;
    if (!(content << std::ifstream(file, std::ios::binary).rdbuf()))
        throw std::runtime_error("cannot read " + file.string());
    return content.str();
}

void writeParts(const virelle::Score& score, const path& violinFile) {
    using namespace virelle;
    for (const Instrument instrument : allInstruments) {
        const path file = violinFile.parent_path() /
                          songParts[instrument].fileName(violinFile.filename().string());
        std::ofstream stream(file, std::ios::binary);
        if (!(stream << writeMidi(score.partFor(instrument)) << std::flush))
            throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: virelle-song-parts SOURCE.abc ABC2MIDI-OUTPUT.mid VIOLIN-PART.rmid\n";
        return 2;
    }
    try {
        writeParts(virelle::Score(contentOf(argv[1]), contentOf(argv[2])), argv[3]);
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
}
