#pragma once

#include "core/files/FoundFile.h"
#include "engine/base/Callback.h"
#include "engine/base/Signal.h"
#include "engine/net/Network.h"

namespace virelle {

class Core;
class DownloadManager;
class Ui;
struct DownloadEvent;

/// The one download of the high-quality SoundFont. It goes on when its scene is left, so that the
/// settings of any other scene can show it and cancel it.
class SoundFontDownload : public Owner {
public:
    static constexpr char fileName[] = "HQSoundfont.sf2";

    struct Progress {
        double fraction = 0;
        double megabytes = 0;
    };

    SoundFontDownload(Core& core, Ui& ui, DownloadManager& downloads);

    Signal<const Progress&> progressed;
    /// It has ended, failed or been cancelled.
    Signal<> stopped;

    /// The callback runs after `stopped`, when the whole file is there. A failure shows a dialog.
    void start(const std::string& url, const Owner& owner,
               std::function<void(const FoundFile&)> onDownloaded);
    void cancel();
    /// Nothing while no download runs.
    const std::optional<Progress>& percentDownloaded() const { return m_progress; }

private:
    void follow(const DownloadEvent& event);
    void finish(const DownloadEvent& event);
    void stop();

    Core& m_core;
    Ui& m_ui;
    DownloadManager& m_downloads;
    RequestId m_requestDownloadId{};
    std::optional<Progress> m_progress;
    Callback<const FoundFile&> m_onDownloaded;
};

} // namespace virelle
