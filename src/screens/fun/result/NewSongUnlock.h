#pragma once

#include "ui/popup/Popup.h"

namespace virelle {

class TableRow;
struct Services;
struct SongRecord;

/// Announces the level that the player holds now, and lists the songs that it opens. It is for one
/// use; the back key closes it as OK does.
class NewSongUnlock : public Popup {
public:
    explicit NewSongUnlock(Services& services);

    /// One of the two comes, once the popup has closed.
    Signal<const SongRecord&> selectSong;
    Signal<> closePopup;

    bool onKeyEvent() override;

private:
    void addTitle(int level);
    void addSongItems(const std::vector<SongRecord>& songs);
    void drawRow(TableRow& row, const SongRecord& song);
    void leave(Action announce);

    /// The length that the layout counts in.
    double m_unit;
};

} // namespace virelle
