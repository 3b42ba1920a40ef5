#pragma once

#include "engine/base/Callback.h"
#include "engine/display/Group.h"

namespace virelle {

class RowActions;
class SongbookData;
class SongTable;
class TopBarViolin;
class Ui;

/// The page of a songbook: how the player moves between the tabs, and where their rows are shown.
/// It covers the screen, and starts on the first tab with its first song playing.
class SongbookLayout : public Group {
public:
    struct Context {
        Ui& ui;
        SongbookData& data;
        RowActions& actions;
    };

    Signal<> onBackPress;
    Signal<> sharedSongsChosen;
    Signal<> tabChanged;

    /// Absent while the list belongs to no tab.
    std::optional<std::size_t> currentCatIndex() const { return m_currentCatIndex; }
    /// The list in view.
    virtual SongTable& table() = 0;
    /// As if the player had chosen it.
    virtual void openTab(std::size_t index) = 0;
    /// Search results stay, and are only drawn anew.
    virtual void refreshSongListView() = 0;
    /// Scans for recordings and MIDI files, and previews one.
    void openMIDI();

    /// How far above the bottom edge the record tab's menu floats.
    virtual double recordMenuHeight() const = 0;
    virtual void didFlyIn() {}
    virtual void didFlyOut() {}

protected:
    explicit SongbookLayout(const Context& context);

    Ui& ui() const { return m_context.ui; }
    SongbookData& data() const { return m_context.data; }
    RowActions& actions() const { return m_context.actions; }

    void listenTo(TopBarViolin& topBar);
    void setCurrentCatIndex(std::optional<std::size_t> index);

    virtual void selectFirstRow() = 0;
    virtual void searchForSong(const std::string& text) = 0;
    virtual void onHideSearchGroup() = 0;

private:
    Context m_context;
    std::optional<std::size_t> m_currentCatIndex;
};

} // namespace virelle
