// Makes the violin, viola and cello parts of one song, or, with --merge-melody, a part whose
// melody lies inside its accompaniment, for the tool that splits it out again.

#include "MergedMelody.h"
#include "Score.h"
#include "music/catalogue/SongParts.h"
#include "music/midi/MidiConversions.h"
#include "music/midi/MidiReader.h"
#include "music/midi/MidiWriter.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using std::filesystem::path;

// Inserting a stream buffer that yields no characters sets the fail bit, so an empty file is
// refused just like one that cannot be opened.
std::string contentOf(const path& file) {
    std::ostringstream content;
    if (!(content << std::ifstream(file, std::ios::binary).rdbuf()))
        throw std::runtime_error("cannot read " + file.string());
    return content.str();
}

void writeFile(const path& file, const std::string& content) {
    std::ofstream stream(file, std::ios::binary);
    // The flush belongs to the condition because an error that first shows when the destructor
    // closes the file would go unnoticed.
    if (!(stream << content << std::flush))
        throw std::runtime_error("cannot write " + file.string());
}

void writeMerged(const path& partFile, const path& output) {
    using namespace virelle;
    const auto part = readMidi(contentOf(partFile));
    if (!part)
        throw std::runtime_error("cannot read " + partFile.string());
    // The merge looks for whole notes, so toNotes has to come first.
    writeFile(output, writeMidi(withMelodyMerged(toNotes(*part))));
}

void writeParts(const virelle::Score& score, const path& violinFile) {
    using namespace virelle;
    for (const Instrument instrument : allInstruments) {
        // The violin's path supplies the folder for all the parts and the name from which each
        // part's own is made.
        const path file = violinFile.parent_path() /
                          songParts[instrument].fileName(violinFile.filename().string());
        writeFile(file, writeMidi(score.partFor(instrument)));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: virelle-song-parts SOURCE.abc ABC2MIDI-OUTPUT.mid VIOLIN-PART.rmid\n"
                     "       virelle-song-parts --merge-melody PART.rmid OUTPUT.mid\n";
        return 2;
    }
    try {
        // The option stands in the place of the source, so both forms have the same argument
        // count. In the other form the Score is complete before writeParts begins, so a song it
        // rejects leaves no files behind.
        if (std::string_view(argv[1]) == "--merge-melody")
            writeMerged(argv[2], argv[3]);
        else
            writeParts(virelle::Score(contentOf(argv[1]), contentOf(argv[2])), argv[3]);
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
}
