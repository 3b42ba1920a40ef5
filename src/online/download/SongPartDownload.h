#pragma once

#include "engine/base/Callback.h"

#include <string>

namespace virelle {

class Core;

/// Fetches one instrument's part of a catalogue song from cloud storage into the documents'
/// "songs/", with no dialog, for the developer's checks and tools.
class SongPartDownload : Owner {
public:
    /// Whether the part is in place, its file name inside "songs/" and the index it was asked for.
    using OnDownloaded = Callback<bool, const std::string&, int>;

    explicit SongPartDownload(Core& core);

    /// `instrumentIndex` counts from 1, violin, to 3, cello. Answers exactly once, also when the
    /// catalogue has no such part or the download fails.
    void download(const std::string& songId, int instrumentIndex, OnDownloaded onDownloaded);

private:
    Core& m_core;
};

} // namespace virelle
