#pragma once

#include "core/store/StoredData.h"
#include "engine/base/Callback.h"
#include "engine/base/Handle.h"

namespace virelle {

class Core;
class RateReminderr;
class Ui;

/// Counts finished songs and, at growing intervals, asks the player to rate the app, until they
/// have rated or declined. A scene that finishes a song lets its result wait for the answer:
///
///     rateReminder.addPlayCount();
///     rateReminder.afterRatePopup(*this, [this] { showResult(); });
class RateReminder : public Owner {
public:
    RateReminder(Core& core, Ui& ui);

    /// May open the rate popup.
    void addPlayCount(int songs = 1);
    /// Runs the action when the open rate popup has closed, or at once when none is open.
    void afterRatePopup(const Owner& owner, Action action);
    /// Keeps the action, in place of any earlier one, to run once when the popup next closes.
    void sendResultPopupCallback(const Owner& owner, Action action);
    /// Opens the app's page in the store.
    void gotoRateSite() const;

private:
    void loadReminderData();
    void saveReminderData() const;
    void showRatePopup();
    void disable();
    void runResultPopupCallback();

    Core& m_core;
    Ui& m_ui;
    /// What the file held, so that a save keeps its other keys.
    StoredData m_stored;
    /// Songs finished since the popup last showed.
    int m_playCount = 0;
    int m_timesShown = 0;
    bool m_isDisabled = false;
    Handle<RateReminderr> m_ratePopup;
    Callback<> m_resultPopupCallback;
};

} // namespace virelle
