#pragma once

#include "engine/base/Callback.h"
#include "music/Instrument.h"

#include <string>

namespace virelle {

class Core;
class Dialog;

/// Fetches song files from cloud storage under the activity indicator, and tells the player when
/// it cannot.
class SongDownloads : Owner {
public:
    SongDownloads(Core& core, Dialog& dialog);

    void downloadSongBySongId(const std::string& songId, Instrument instrument,
                              Callback<> onComplete);
    void getURLFromStoragePath(const std::string& storagePath, const std::string& localName,
                               Callback<> onComplete);
    void showDownloadError();
    void showSongNotAvailable(const std::string& songId);

private:
    void downloadSongByURL(const std::string& localName, const std::string& url,
                           Callback<> onComplete);
    void fail();

    Core& m_core;
    Dialog& m_dialog;
};

} // namespace virelle
