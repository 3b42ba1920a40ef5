#pragma once

#include "engine/io/Files.h"

namespace virelle {

/// The places where the app finds and keeps its files.
struct Folders {
    /// What came with the app: songs, pictures, languages. Never written.
    Path resources;
    /// The player's settings, progress, downloads and recordings.
    Path documents;
    /// Files that may vanish between two runs.
    Path temporary;
    /// The device's external storage, where the player's own MIDI files and SoundFonts lie.
    Path storage;

    /// This user's usual folders. The resources lie beside the program's "bin" folder, or in
    /// "share/virelle" once it is installed, which is never the documents folder.
    static Folders standard();

    /// Creates the documents and temporary folders. Throws SetupError when the documents folder
    /// cannot be written.
    void prepare() const;
};

/// Where the deployment file lies when the command line names none. It need not exist.
Path standardDeploymentFile();

} // namespace virelle
