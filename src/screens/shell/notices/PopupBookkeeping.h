#pragma once

#include "core/store/StoredData.h"

namespace virelle {

class Calendar;
class LocalStore;

/// The file "ShowPopup": when the backend was last asked for new versions, and whether the player
/// wants to hear of them. Keys that it does not know are kept.
class PopupBookkeeping {
public:
    static constexpr std::string_view checkUpdate = "checkUpdate";

    PopupBookkeeping(LocalStore& store, const Calendar& calendar);

    void load();
    void save();

    /// Whether the check that is kept under this key may run now.
    bool isOutOfPopupBlockTime(std::string_view key) const;
    /// Blocks the update check for a day. One that is switched off stays off.
    void recordUpdateCheck();
    /// Switches the update check off for good.
    void disableUpdateCheck();

private:
    bool isDisabled(std::string_view key) const;
    void saveUpdateEntry(Json entry);

    LocalStore& m_store;
    const Calendar& m_calendar;
    StoredData m_record;
};

} // namespace virelle
