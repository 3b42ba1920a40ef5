#pragma once

#include "ui/popup/Popup.h"

#include <any>

namespace virelle {

class TableRow;
class TableView;
class TranslationSource;
struct Services;

/// The language picker: a list of the interface's languages, of which a tap applies one.
class PopupLanguage : public Popup {
public:
    /// Over the first-launch page (`startUp`) it closes at a choice.
    explicit PopupLanguage(Services& services, bool startUp = false);

    /// A language has been applied and saved.
    Signal<> onSelectLanguage;

    /// Marks the current language, which counts as a choice the first time unless `setFirstTime`.
    void show(Action done = {}) override;
    bool onKeyEvent() override;

    /// While set, the next row to be marked is not taken as a choice.
    void setFirstTime(bool isFirstTime) { m_firstTime = isFirstTime; }
    void setSelectedIndex(std::size_t index);
    /// Closes the picker and opens the translation community, keeping the current scene for the
    /// way back. Nothing happens when the translations cannot be fetched.
    void goToTranslateCommunity(TranslationSource& source);
    /// Removes the list.
    void cleanUp();

private:
    void addList(const Bounds& frame);
    void drawRow(TableRow& row) const;
    void selectLanguage();
    void suggestLanguage();
    void leaveForTranslations(std::any params);
    void refreshTitle();
    void guarded(std::string_view operation, const Action& action);

    Services& m_services;
    bool m_startUp;
    bool m_firstTime = false;
    Handle<Text> m_title;
    Handle<TableView> m_scrollView;
    std::optional<std::size_t> m_indexSelected;
};

} // namespace virelle
