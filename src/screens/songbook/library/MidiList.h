#pragma once

#include "screens/songbook/library/LibraryScene.h"

namespace virelle {

/// The scene "MidiList": the player's recordings and the MIDI files of the device, to listen to,
/// play or publish. The portal's upload button leads here, and the back button to the portal.
class MidiList : public LibraryScene {
public:
    explicit MidiList(Services& services);
    ~MidiList() override;

private:
    struct List;

    void createContents(const SceneEvent& event) override;
    void stopPreview() override;

    void createListView(double top);
    void createRecordButton();
    void scanForSongs();
    void addItemsToListView();

    void goBack();
    void playSong(const SongRecord& entry);
    void recordNewSong();

    std::unique_ptr<List> m_list;
};

} // namespace virelle
