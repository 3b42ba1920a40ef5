#pragma once

#include "screens/songbook/topbar/TitleBar.h"

namespace virelle {

class ListenButton;
struct SongRecord;

/// The tall bar of the track chooser: the song's title and author, SHARE, and LISTEN for the whole.
class SongDetailsBar : public TitleBar {
public:
    SongDetailsBar(Ui& ui, const SongRecord& song);

    Signal<> sharePressed;

    ListenButton& listenButton() const { return m_listen; }

private:
    void addAuthor(const std::string& author);
    void createButtonShare();
    ListenButton& createButtonPreview();

    ListenButton& m_listen;
};

} // namespace virelle
