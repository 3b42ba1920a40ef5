/*
 * Feeds the board's presses and releases into a take and sees it through to a file or its
 * deletion. startRecord makes the take, askToSave opens a popup whose answer goes to saveRecord or
 * stopRecord, and a failed write leads back to askToSave. The optional take is itself the
 * recording state: the board's signals stay connected and are ignored while it is empty.
 */
#include "screens/notes/record/Recorder.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/io/Files.h"
#include "music/midi/MidiWriter.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/notes/board/Fingerboard.h"
#include "ui/Ui.h"
#include "ui/dialog/SaveRecordPopup.h"

#include <algorithm>

namespace virelle {

Recorder::Recorder(Services& services, Fingerboard& board, Group& popupLayer, int tempo)
    : m_services(services), m_popupLayer(popupLayer), m_tempo(tempo) {
    board.touchInButton.connect(*this, [this](ButtonEvent press) {
        if (m_take)
            m_take->setRecordStartTime(press, now());
    });
    board.touchOutButton.connect(*this, [this](ButtonEvent release) {
        if (m_take)
            m_take->recordNotes(release, now());
    });
}

void Recorder::startRecord() {
    // A take that is still running is replaced, and its notes are lost.
    m_take.emplace(now(), m_tempo);
    stateChanged.emit();
}

void Recorder::askToSave() {
    if (!m_take)
        return;
    m_popup = m_popupLayer.add<SaveRecordPopup>(m_services.ui, folder());
    m_popup->saveRecord.connect(*this, [this](const std::string& name) { saveRecord(name); });
    m_popup->deleteRecord.connect(*this, [this] { stopRecord(); });
    m_popup->show();
}

void Recorder::stopRecord() {
    // A take can be stopped without the popup ever having been opened.
    if (m_popup)
        m_popup->removeSelf();
    m_take.reset();
    stateChanged.emit();
}

void Recorder::saveRecord(const std::string& filename) {
    // A set error code means failure. Returning here leaves the take in place for another try.
    if (const std::error_code error = write(filename)) {
        reportFailure(error);
        return;
    }
    // The note count is read from the take, so this has to come before stopRecord clears it.
    logEventRecordSong();
    stopRecord();
    saved.emit();
}

std::error_code Recorder::write(std::string filename) const {
    // A separator would point into another folder, so "a/b" becomes "a_b".
    std::ranges::replace_if(
        filename, [](char c) { return c == '/' || c == '\\'; }, '_');
    // Without the folder the write fails, and says why.
    createFolder(folder());
    return writeFileAtomically(folder() / filename, writeMidi(m_take.value().score()));
}

Path Recorder::folder() const {
    return m_services.platform.folders.documents / "records";
}

void Recorder::reportFailure(std::error_code error) {
    Ui& ui = m_services.ui;
    ui.dialog.showAlert(
        {.title = ui.getString(StringKey::TITLE_ERROR),
         .body = ui.getString(StringKey::SAVE_RECORD_ERROR) + "\n" + error.message(),
         .buttons = {ui.getString(StringKey::OPTION_OK)}},
        *this, [this](std::optional<std::size_t>) { askToSave(); });
}

void Recorder::logEventRecordSong() const {
    if (const std::size_t count = m_take.value().noteCount(); count > 0)
        m_services.plugins.crashReporter.logEvent("Record a song",
                                                  {{"Value", static_cast<double>(count)}});
}

} // namespace virelle
