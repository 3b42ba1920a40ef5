#pragma once

#include "online/backend/VersionEntry.h"
#include "ui/popup/Popup.h"

namespace virelle {

class ActionZoomButton;
class ErrorGuard;
class PopupBookkeeping;
class ScrollView;
class ZBFluidSynth;

/// Tells of newer versions of the app and what they change. It is for one use.
class CheckUpdatePopup : public Popup {
public:
    CheckUpdatePopup(Ui& ui, ErrorGuard& guard, ZBFluidSynth& synth, PopupBookkeeping& bookkeeping);

    /// It has closed on "Remind me later" or "Skip this version".
    Signal<> onHidePopup;

    /// Lists the versions in the given order, and opens.
    void showVersions(const std::vector<VersionEntry>& versions);
    bool onKeyEvent() override;

private:
    using Answer = void (CheckUpdatePopup::*)();

    /// The middle row is 0.
    ActionZoomButton& addButton(const char* text, int row, Answer answer);
    void updateNow();
    void remindLater();
    void skipVersion();

    ErrorGuard& m_guard;
    ZBFluidSynth& m_synth;
    PopupBookkeeping& m_bookkeeping;
    Handle<ScrollView> m_scrollView;
};

} // namespace virelle
