/*
 * Shows the name of the sound font in use and offers two ways to another: a file found on the
 * device, or a download. Both end in the sound font switch and then in announceLoaded(), which
 * renews the title and signals the owner. The download belongs to a shared service and not to this
 * block, so a block can meet one that is already running and shows its progress by polling. While
 * a progress bar is up, it stands in for the download button.
 */
#include "screens/shell/settings/SoundFontBlock.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/ErrorGuard.h"
#include "core/files/FileHandler.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/io/Text.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/shell/PopupParts.h"
#include "screens/shell/settings/DownloadProgress.h"
#include "screens/shell/settings/ListFile.h"
#include "screens/shell/settings/SoundFontDownload.h"
#include "screens/shell/settings/SoundFontSwitch.h"
#include "sound/SoundManager.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"

namespace virelle {

namespace {

// In mdp, from the top.
constexpr double iconSize = 22;
constexpr double underlineY = 29;
constexpr double buttonHeight = 36;
// Buttons are placed by their centres: 29 + 25 + 18 = 72 for this one, and 72 + 15 + 36 = 123 for
// the next, which leaves 15 between them.
constexpr double openButtonY = underlineY + 25 + buttonHeight / 2;
constexpr double downloadButtonY = openButtonY + 15 + buttonHeight;

constexpr std::size_t longestName = 40;
constexpr Milliseconds mirrorInterval = 2000ms;
constexpr char extension[] = ".sf2";
const std::string defaultName(SoundManager::defaultSoundFont);

} // namespace

SoundFontBlock::SoundFontBlock(Services& services, const DisplayObject& popup, double width)
    : m_services(services), m_popup(popup), m_buttonSize{width, buttonHeight * mdp} {
    addFileLine(width);
    const double fontSize = 12.5 * mdp + 1 * dp;
    addAccentButton(*this, {.text = "OPEN SOUNDFONT FILE",
                            .fontSize = fontSize,
                            .size = m_buttonSize,
                            .position = {0, openButtonY * mdp},
                            .onPress = [this] { loadSoundfont(); }});
    m_downloadButton =
        addAccentButton(*this, {.text = services.ui.getString(StringKey::BUTTON_DOWNLOAD_HQ),
                                .fontSize = fontSize,
                                .size = m_buttonSize,
                                .position = {0, downloadButtonY * mdp},
                                .onPress = [this] { downloadSoundfont(); }});
}

void SoundFontBlock::addFileLine(double width) {
    const double left = -width / 2;
    const double indent = (iconSize + 8) * mdp;
    const double middle = iconSize / 2 * mdp;
    add<Sprite>({.name = "settings_icon_file.png",
                 .height = iconSize * mdp,
                 .color = palette::blue,
                 .x = left,
                 .y = middle,
                 .anchorX = 0});
    // Created without text, which refreshTitle() fills in below. At a width of 240 mdp the indent
    // is 30, so 210 remain for the name.
    m_fileTitle = add<Text>({.fontSize = 14 * mdp,
                             .color = palette::body,
                             .x = left + indent,
                             .y = middle,
                             .anchorX = 0,
                             .maxWidth = width - indent});
    add<Rectangle>(
        {.y = underlineY * mdp, .width = width, .height = 1 * dp, .color = Color::grey(0.8)});
    refreshTitle();
}

void SoundFontBlock::loadSoundfont() {
    guarded("loadSoundfont", [this] {
        Core& core = m_services.core;
        core.fileHandler.init(extension);
        const auto builtIn = core.fileHandler.scanResource(defaultName);
        // The list always begins with the built-in file, so without it there is nothing to open
        // and the player is told instead.
        if (!builtIn) {
            return m_services.ui.dialog.tell(StringKey::TITLE_SORRY,
                                             "There is no soundfont file in your device");
        }
        // The list is made at the first use and kept, so its signal is connected once and a choice
        // isn't handled twice. It becomes a child of the popup's parent, which is looked up only
        // now, at the press.
        if (!m_listFilePopup) {
            m_listFilePopup = m_popup.parent()->add<ListFile>(m_services.ui);
            m_listFilePopup->onSelectFile.connect(
                *this, [this](const FoundFile& file) { useChosenFile(file); });
        }
        // With no file in the settings the built-in one counts as in use. The scan waits for the
        // list to be shown, so the spinner can be seen meanwhile.
        m_listFilePopup->showFiles(*builtIn, core.settings.soundfontFile.value_or(*builtIn),
                                   [this] { scanDevice(); });
    });
}

void SoundFontBlock::scanDevice() {
    FileHandler& files = m_services.core.fileHandler;
    files.init(extension);
    // The storage's files are added at once and take the spinner away, even if there are none.
    // Those of the SD card follow through the callback, or not at all when it brings no value.
    m_listFilePopup->addItem(files.scanStorage());
    files.scanSDCard(*m_listFilePopup, [this](const std::optional<FileHandler::Files>& found) {
        if (found)
            m_listFilePopup->addItem(*found);
    });
}

// The name is copied for the callback, which may run after the reference has ended. A refused file
// still renews the title and signals; only the analytics event is left out.
void SoundFontBlock::useChosenFile(const FoundFile& file) {
    m_services.soundFontSwitch.use(file, *this, [this, name = file.name](bool isAccepted) {
        announceLoaded();
        if (isAccepted)
            logEventLoadSoundfont("Open", name);
    });
}

void SoundFontBlock::loadDefaultSoundfont() {
    m_services.soundFontSwitch.useDefault(*this, [this] { announceLoaded(); });
}

// Does nothing when no file is set or when the built-in one is set already, so the sound font
// isn't loaded again needlessly. Path and name must both match.
void SoundFontBlock::useDefaultSoundfont() {
    const auto& file = m_services.core.settings.soundfontFile;
    const Path builtIn = m_services.platform.folders.resources / defaultName;
    if (file && (file->path != builtIn || file->name != defaultName))
        loadDefaultSoundfont();
}

void SoundFontBlock::downloadSoundfont() {
    guarded("downloadSoundfont", [this] {
        // Stays disabled until the link arrives, so that a second press can't ask for it again.
        m_downloadButton->setEnabled(false);
        m_services.online.firebase.getLinkSoundfont(*this, [this](const auto& url) {
            // A download may have begun while the link was awaited; it is then shown, and no
            // second one is started.
            if (m_services.soundFontDownload.percentDownloaded())
                return mirrorRunningDownload();
            if (url)
                return startDownload(*url);
            m_downloadButton->setEnabled(true);
            m_services.ui.dialog.tell(StringKey::TITLE_ERROR,
                                      m_services.core.getString(StringKey::MESSAGE_NETWORK_ERROR));
        });
    });
}

void SoundFontBlock::startDownload(const std::string& url) {
    SoundFontDownload& download = m_services.soundFontDownload;
    // Must come first: it creates the bar in whose name the progress is connected below.
    showProgress();
    download.progressed.connect(*m_progress, [this](const SoundFontDownload::Progress& progress) {
        m_progress->setProgress(progress.fraction, progress.megabytes);
    });
    download.start(url, *this, [this](const FoundFile& file) { useDownloadedFile(file); });
    // Logged at the start, so the event counts downloads begun, not those completed.
    logEventLoadSoundfont("Download", SoundFontDownload::fileName);
}

// Can be called at any time, as SettingsPopup does at each opening: it returns when a bar is there
// already or no download is running.
void SoundFontBlock::mirrorRunningDownload() {
    const SoundFontDownload& download = m_services.soundFontDownload;
    if (m_progress || !download.percentDownloaded())
        return;
    showProgress();
    const auto refresh = [this, &download] {
        if (const auto& progress = download.percentDownloaded())
            m_progress->setProgress(progress->fraction, progress->megabytes);
    };
    // Fills the bar at once, as the timer is there for the later updates, every 2 seconds. When no
    // progress is available, the bar keeps its last values.
    refresh();
    timers().every(mirrorInterval, *m_progress, refresh);
}

// For the button to stay disabled this must run after removeProgress(), which enables it. The
// title and the signal follow whether the file is accepted or not.
void SoundFontBlock::useDownloadedFile(const FoundFile& file) {
    m_downloadButton->setEnabled(false);
    m_downloadButton->text()->setText("Soundfont downloaded");
    m_services.soundFontSwitch.use(file, *this, [this](bool) { announceLoaded(); });
}

void SoundFontBlock::showProgress() {
    SoundFontDownload& download = m_services.soundFontDownload;
    m_downloadButton->isVisible = false;
    m_progress = add<DownloadProgress>(m_buttonSize);
    m_progress->setPosition(m_downloadButton->position());
    // Cancelling only tells the download to stop. The bar is taken away by the stopped signal, the
    // same way as at any other end.
    m_progress->cancelDownload.connect(*this, [&download] { download.cancel(); });
    download.stopped.connect(*m_progress, [this] { removeProgress(); });
}

void SoundFontBlock::removeProgress() {
    m_progress->removeSelf();
    m_downloadButton->isVisible = true;
    m_downloadButton->setEnabled(true);
}

void SoundFontBlock::refreshTitle() {
    const auto& file = m_services.core.settings.soundfontFile;
    // Only a name from the settings is shortened, to 40; the default name is shown in full.
    m_fileTitle->setText(file ? shorten(file->name, longestName) : defaultName);
}

// The title is renewed first, so it is right by the time listeners run.
void SoundFontBlock::announceLoaded() {
    refreshTitle();
    onLoadSoundfont.emit();
}

void SoundFontBlock::logEventLoadSoundfont(const std::string& action,
                                           const std::string& fileName) const {
    m_services.plugins.crashReporter.logEvent("Load Soundfont",
                                              {{"Action", action}, {"Filename", fileName}});
}

// Runs under the popup's name, so this block's operations share the label that SettingsPopup gives
// its own.
void SoundFontBlock::guarded(std::string_view operation, const Action& action) const {
    m_services.core.guard.run("SettingsPopup", operation, action);
}

// The list is a sibling of the popup and not a child of this block, so it has to be removed
// explicitly. It exists only if the player has opened it.
void SoundFontBlock::willBeRemoved() {
    if (m_listFilePopup)
        m_listFilePopup->removeSelf();
}

} // namespace virelle
