/*
 * Keeps a stored count of finished songs and opens the rate popup when the count reaches a
 * threshold that grows with each showing. Rating or skipping disables the reminder for good, while
 * putting it off leaves the counting on. Each of the three answers then runs the one action held
 * for the popup's end. A caller therefore adds its songs first and hands over its action second,
 * since only an open popup makes the action wait.
 */
#include "screens/shell/RateReminder.h"

#include "core/Core.h"
#include "core/store/LocalStore.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/shell/notices/RateReminderr.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace virelle {

namespace {

constexpr char fileName[] = "user.rem";
/// No count in the file can make a sum overflow.
constexpr int highestCount = 1'000'000;

// Counted one by one, songs bring the popup up after 3, then 5 more, then every 10: at songs 3, 8,
// 18 and 28.
int songsUntilPrompt(int timesShown) {
    if (timesShown == 0)
        return 3;
    return timesShown == 1 ? 5 : 10;
}

// A missing or non-integer value counts as 0, and so does a negative one.
int countOf(JsonView value) {
    return std::clamp(value.integer().value_or(0), 0, highestCount);
}

} // namespace

RateReminder::RateReminder(Core& core, Ui& ui) : m_core(core), m_ui(ui) {
    loadReminderData();
}

void RateReminder::addPlayCount(int songs) {
    if (m_isDisabled)
        return;
    m_playCount += songs;
    if (m_playCount >= songsUntilPrompt(m_timesShown)) {
        showRatePopup();
        ++m_timesShown;
        // Songs beyond the threshold are not carried over: a first call with 4 passes 3 and still
        // leaves 0.
        m_playCount = 0;
    }
    saveReminderData();
}

void RateReminder::afterRatePopup(const Owner& owner, Action action) {
    if (m_ratePopup && m_ratePopup->showState())
        sendResultPopupCallback(owner, std::move(action));
    else
        action();
}

void RateReminder::sendResultPopupCallback(const Owner& owner, Action action) {
    // An empty action leaves the one already held in place.
    if (action)
        m_resultPopupCallback = {owner, std::move(action)};
}

void RateReminder::gotoRateSite() const {
    m_core.platform.urlOpener.open(m_core.platform.deployment.links.storePage);
    m_core.plugins.crashReporter.logEvent("Rate and Review");
}

void RateReminder::loadReminderData() {
    m_stored = m_core.store.loadData(fileName, Protection::Protected);
    // A record that is not an object is replaced at once by a fresh one, written from the members'
    // initial zeros.
    if (!m_stored.trusted().isObject()) {
        m_stored = {};
        saveReminderData();
    }
    const JsonView record = m_stored.value();
    m_playCount = countOf(record["playCount"]);
    m_timesShown = countOf(record["show"]);
    m_isDisabled = record["disabled"].flag().value_or(false);
}

void RateReminder::saveReminderData() const {
    Json record = m_stored.value().json();
    record["playCount"] = m_playCount;
    record["show"] = m_timesShown;
    if (m_isDisabled)
        record["disabled"] = true;
    m_core.store.saveData(record, fileName, Protection::Protected);
}

void RateReminder::showRatePopup() {
    // Built and connected once, then shown again. Connecting at each showing would run an answer's
    // handler several times.
    if (!m_ratePopup) {
        m_ratePopup = stage().add<RateReminderr>(m_ui);
        m_ratePopup->onRate.connect(*this, [this] {
            gotoRateSite();
            disable();
            runResultPopupCallback();
        });
        m_ratePopup->onSkip.connect(*this, [this] {
            disable();
            runResultPopupCallback();
        });
        m_ratePopup->rateLater.connect(*this, [this] { runResultPopupCallback(); });
    }
    m_ratePopup->show();
}

void RateReminder::disable() {
    m_isDisabled = true;
    saveReminderData();
}

void RateReminder::runResultPopupCallback() {
    // The member is emptied before the call, so the action runs once and may itself register a new
    // one.
    std::exchange(m_resultPopupCallback, {})();
}

} // namespace virelle
