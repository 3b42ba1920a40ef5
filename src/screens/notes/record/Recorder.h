#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Signal.h"
#include "engine/io/Files.h"
#include "screens/notes/record/Take.h"

#include <optional>
#include <system_error>

namespace virelle {

class Fingerboard;
class Group;
class SaveRecordPopup;
struct Services;

/// Records what is played on a fingerboard, and asks what is to become of each take. A take that
/// cannot be written is kept until it is saved after all, or deleted.
class Recorder : public Owner {
public:
    /// Its popup opens in `popupLayer`.
    Recorder(Services& services, Fingerboard& board, Group& popupLayer, int tempo);

    /// A take has begun or ended.
    Signal<> stateChanged;
    /// There is a new file among the recordings.
    Signal<> saved;

    bool inRecording() const { return m_take.has_value(); }
    void startRecord();
    /// Offers to save the take or to delete it; either ends it.
    void askToSave();
    /// Ends the take without writing it.
    void stopRecord();

private:
    void saveRecord(const std::string& filename);
    std::error_code write(std::string filename) const;
    /// Where the recordings lie.
    Path folder() const;
    void reportFailure(std::error_code error);
    void logEventRecordSong() const;

    Services& m_services;
    Group& m_popupLayer;
    int m_tempo;
    std::optional<Take> m_take;
    Handle<SaveRecordPopup> m_popup;
};

} // namespace virelle
