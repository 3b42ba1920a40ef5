#pragma once

#include "core/settings/SettingValues.h"
#include "engine/base/Callback.h"
#include "engine/display/Group.h"

namespace virelle {

class ScalesView;
class TableRow;
class TableView;
class Text;
struct Services;

/// The key chooser: a list of the keys beside a picture of the chosen one. The done button stores
/// the choice; any other way out goes back to the key that it was made with. It serves once.
class PlayNoteScalesSetting : public Group {
public:
    PlayNoteScalesSetting(Services& services, NoteScales currentKey);

    /// At every change of the selection, so that the fingerboard can follow.
    Signal<const NoteScales&> scaleUpdated;
    Signal<> closeMenu;

    void show();
    void updateScale(const NoteScales& key);
    /// Names the keys and draws the picture anew, by the present settings.
    void updateChordName();
    void cancelAction();
    void confirmAction();

private:
    struct Choice {
        NoteScales key;
        std::string label;
    };

    void addFrame();
    void addDoneButton();
    void addList();
    void addRow(const NoteScales& key, const std::string& keyName);
    void addGrid();
    void markIfSelected(TableRow& row) const;
    void choose(std::size_t index);
    std::string labelOf(const NoteScales& key, const std::string& keyName) const;
    void cleanUp();
    void guarded(std::string_view operation, const Action& action);

    Services& m_services;
    NoteScales m_currentKey;
    NoteScales m_selection;
    double m_rowHeight;
    /// The popup, and its part under the header.
    Bounds m_frame;
    Bounds m_body;
    std::vector<Choice> m_choices;
    Handle<TableView> m_list;
    Handle<ScalesView> m_grid;
    Handle<Text> m_gridTitle;
};

} // namespace virelle
