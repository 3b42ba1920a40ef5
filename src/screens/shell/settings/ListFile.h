#pragma once

#include "core/files/FoundFile.h"
#include "core/language/StringKey.h"
#include "ui/popup/Popup.h"

namespace virelle {

class TableRow;
class TableView;

/// The SoundFont chooser: the built-in file, and below it those that scans of the device bring.
class ListFile : public Popup {
public:
    explicit ListFile(Ui& ui);

    /// Another file than the one in use was chosen, and the list has closed.
    Signal<const FoundFile&> onSelectFile;

    /// Starts the list anew, with a spinner where the found files will come, and opens.
    void showFiles(const FoundFile& builtIn, const FoundFile& inUse, Action onShown);
    /// Appends the files, the first time in the spinner's place.
    void addItem(const std::vector<FoundFile>& files);
    /// Closes the list, as its close button does.
    bool onKeyEvent() override;

private:
    void addCategoryRow(StringKey title);
    void addFileRow(const FoundFile& file);
    void drawFileRow(TableRow& row, const FoundFile& file) const;
    bool isInUse(const FoundFile& file) const;
    void choose(FoundFile file);

    Handle<TableView> m_listFile;
    std::optional<std::size_t> m_waitRow;
    FoundFile m_inUse;
};

} // namespace virelle
