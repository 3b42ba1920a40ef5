#pragma once

#include "engine/base/Callback.h"
#include "engine/display/Group.h"

#include <string>

namespace virelle {

class ActionZoomButton;
class DownloadProgress;
class ListFile;
class Text;
struct FoundFile;
struct Services;

/// The settings' part on the SoundFont: the name of the one in use, the way to a file of the
/// player's own, and the high-quality download. Its origin is the middle of its top edge.
class SoundFontBlock : public Group {
public:
    /// The chooser opens beside `popup`, in that one's parent.
    SoundFontBlock(Services& services, const DisplayObject& popup, double width);

    /// A SoundFont has been loaded, so every channel needs its program again.
    Signal<> onLoadSoundfont;

    /// Opens the chooser.
    void loadSoundfont();
    /// Starts the download, or shows the one that runs.
    void downloadSoundfont();
    /// Shows the download that the settings of another scene started, if one runs.
    void mirrorRunningDownload();
    void loadDefaultSoundfont();
    /// The same, unless the built-in SoundFont is the one in use.
    void useDefaultSoundfont();

private:
    void willBeRemoved() override;
    void addFileLine(double width);
    void scanDevice();
    void useChosenFile(const FoundFile& file);
    void startDownload(const std::string& url);
    void useDownloadedFile(const FoundFile& file);
    void showProgress();
    void removeProgress();
    void refreshTitle();
    void announceLoaded();
    void logEventLoadSoundfont(const std::string& action, const std::string& fileName) const;
    void guarded(std::string_view operation, const Action& action) const;

    Services& m_services;
    const DisplayObject& m_popup;
    Size m_buttonSize;
    Handle<Text> m_fileTitle;
    Handle<ActionZoomButton> m_downloadButton;
    Handle<DownloadProgress> m_progress;
    Handle<ListFile> m_listFilePopup;
};

} // namespace virelle
