#pragma once

#include "engine/scene/Scene.h"

namespace virelle {

class NewList;
struct Services;

/// The scene "TestScene", a developer's list of the built-in songs. A tap on one opens the scene
/// named in TestSceneParams with the song, as PickedSongParams. No screen of the app leads here.
class TestScene : public Scene {
public:
    /// A song of the list.
    struct SongEntry {
        std::string name;
        std::string file;
    };

    explicit TestScene(Services& services);

    /// The songs of the resource folder, or on Android a fixed few.
    std::vector<SongEntry> getSongList() const;
    /// Only reports the song, in debug mode.
    void onItemSelect(const SongEntry& song) const;

private:
    void sceneCreated(const SceneEvent& event) override;
    void sceneWillEnter(const SceneEvent& event) override;
    void sceneExited(const SceneEvent& event) override;

    void createListView(const std::vector<SongEntry>& songs);
    std::unique_ptr<DisplayObject> makeRow(const SongEntry& song, std::size_t position) const;
    void openSong(const SongEntry& song) const;

    Services& m_services;
    std::string m_nextScene;
    Handle<NewList> m_listview;
};

} // namespace virelle
