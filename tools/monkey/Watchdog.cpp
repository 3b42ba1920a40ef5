/*
 * Follows the app's event log to know which notes are sounding and which of them a finger started,
 * and throws BrokenPromise when a note rings too long, an error is logged or a score drops.
 * Touches pass through touch(), which ties a new note to its finger; check() reads the log and
 * tests the rules. expectCalm() waits by calling check() repeatedly, so any of these faults can
 * surface there too.
 */
#include "monkey/Watchdog.h"

#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/io/Text.h"
#include "engine/scene/SceneAdapter.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "support/Player.h"
#include "ui/Ui.h"

#include <algorithm>

namespace virelle::test {

namespace {

constexpr Milliseconds longestNote = 30s;
/// How long the note that a finger sounds may outlast the last finger. It is the first note that
/// its touch starts; the rest, as a step's accompaniment, run for their written length.
constexpr Milliseconds longestEcho = 500ms;
/// The fun mode's sustain lets a bowed note ring on to its written end, and no melody note of the
/// songs is longer than this.
constexpr Milliseconds longestSustain = 6s;
/// Long enough for a few requests in a row to time out.
constexpr Milliseconds longestWait = 150s;

std::string inMilliseconds(Milliseconds time) {
    return std::to_string(static_cast<int>(time / 1ms)) + " ms";
}

} // namespace

void Watchdog::check() {
    // The log is read first, so that a note whose end is already logged is not taken by
    // checkFingerNotes() for one still sounding.
    hearLog();
    checkFingerNotes();
    if (const auto errors = m_player.takeAppErrors(); !errors.empty())
        throw BrokenPromise("App Error: " + join(errors, "; "));
    // The splash is up before the stored progress has been read.
    if (scenes().currentSceneName() != sceneNames::loadingScene)
        checkProgress();
}

void Watchdog::expectCalm() {
    const Milliseconds start = m_player.driver().clock();
    // Later notes do not count: a song may be playing by itself.
    const auto oldNote = [&] {
        // A key that ended and was struck again later has a new start and does not match; one
        // struck again without an end keeps its first start and does.
        return std::ranges::find_if(m_sounding, [&](auto& note) { return note.second <= start; });
    };
    if (!waitUntil([&] { return oldNote() == m_sounding.end(); }, longestNote)) {
        // No log is read between the last failed test and this line, so oldNote() still finds a
        // note to dereference.
        const auto [channel, key] = oldNote()->first;
        throw BrokenPromise("key " + std::to_string(key) + " is left sounding on channel " +
                            std::to_string(channel));
    }
    if (!waitUntil([&] { return !m_player.services().ui.dialog.indicatorInFocus(); }, longestWait))
        throw BrokenPromise("the activity indicator is left up");
}

void Watchdog::touch(TouchPhase phase, TouchId finger, Point position) {
    // What sounded before belongs to no finger.
    hearLog();
    // Has to run before the touch: striking the same key again would replace an overdue entry and
    // hide it.
    checkFingerNotes();
    m_player.driver().touch(phase, finger, position);
    const bool isLift = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    bool isFingersOwn = !isLift;
    for (const LogEvent& event : m_player.log()) {
        hear(event);
        if (isFingersOwn && event.type == "noteOn" && event.velocity > 0) {
            const bool isBowed = scenes().currentSceneName() == sceneNames::playFun;
            m_fingerNotes.insert_or_assign(
                {*event.channel, *event.key},
                FingerNote{.finger = finger, .mayRingFor = isBowed ? longestSustain : longestEcho});
            isFingersOwn = false;
        }
    }
    if (!isLift) {
        m_fingersDown.insert(finger);
        return;
    }
    // With fingers 1 and 2 down, lifting 1 leaves 2 in the set and starts no countdown; lifting 2
    // empties the set and does.
    if (m_fingersDown.erase(finger) == 0 || !m_fingersDown.empty())
        return;
    for (auto& [note, fingerNote] : m_fingerNotes) {
        // A note already counting down keeps its first time, so later taps elsewhere cannot
        // prolong it.
        if (!fingerNote.dueSince)
            fingerNote.dueSince = m_player.driver().clock();
    }
}

void Watchdog::forgetNotes() {
    // m_progress stays, which lets check() compare scores across a restart.
    m_sounding.clear();
    m_fingerNotes.clear();
    m_fingersDown.clear();
}

void Watchdog::hearLog() {
    for (const LogEvent& event : m_player.log())
        hear(event);
}

void Watchdog::hear(const LogEvent& event) {
    constexpr int allSoundOff = 120;
    constexpr int allNotesOff = 123;
    if (event.type == "noteOn" && event.velocity > 0) {
        m_sounding.try_emplace({*event.channel, *event.key}, event.at);
    } else if (event.type == "noteOn" || event.type == "noteOff") {
        endNote({*event.channel, *event.key}, event.at);
    } else if (event.controller == allSoundOff || event.controller == allNotesOff) {
        // The notes are collected first because endNote() erases from m_sounding, which would
        // invalidate the iterator of a loop over it.
        std::vector<std::pair<int, int>> ended;
        for (const auto& [note, began] : m_sounding) {
            if (note.first == event.channel)
                ended.push_back(note);
        }
        for (const auto& note : ended)
            endNote(note, event.at);
    } else if (event.type == "openUrl") {
        urlOpened.emit(event.url);
    }
}

/// A finger's note that sounded on too long is a fault even when a change of scene ended it.
void Watchdog::endNote(std::pair<int, int> note, Milliseconds at) {
    m_sounding.erase(note);
    const auto found = m_fingerNotes.find(note);
    if (found == m_fingerNotes.end())
        return;
    const std::optional<Milliseconds> dueSince = found->second.dueSince;
    // Without dueSince the last finger has not lifted since the note began, and any length is
    // allowed. With a limit of 500 ms and a lift at 2000 ms, an end at 2500 ms passes and one at
    // 2501 ms throws.
    if (dueSince && at - *dueSince > found->second.mayRingFor) {
        throw BrokenPromise(describeFingerNote(note) + " sounded on for " +
                            inMilliseconds(at - *dueSince) + " after the last finger lifted");
    }
    m_fingerNotes.erase(found);
}

// Catches the notes for which no end has been logged, which endNote() cannot judge.
void Watchdog::checkFingerNotes() const {
    const Milliseconds now = m_player.driver().clock();
    for (const auto& [note, fingerNote] : m_fingerNotes) {
        if (fingerNote.dueSince && now - *fingerNote.dueSince > fingerNote.mayRingFor) {
            throw BrokenPromise(describeFingerNote(note) + " is left sounding " +
                                inMilliseconds(now - *fingerNote.dueSince) +
                                " after the last finger lifted");
        }
    }
}

std::string Watchdog::describeFingerNote(std::pair<int, int> note) const {
    return "key " + std::to_string(note.second) + " on channel " + std::to_string(note.first) +
           ", which finger " + std::to_string(m_fingerNotes.at(note).finger) + " started,";
}

void Watchdog::checkProgress() {
    // The new figures are stored before the comparison. On the first call the old ones are empty,
    // so nothing is compared.
    const Progress before = std::exchange(m_progress, currentProgress());
    if (before.player != m_progress.player)
        return;
    for (const auto& [name, figure] : before.figures) {
        // A figure that has vanished reads as 0 through operator[], so a lost best score of 80 is
        // reported as going down from 80 to 0.
        if (const int now = m_progress.figures[name]; now < figure) {
            throw BrokenPromise(name + " went down from " + std::to_string(figure) + " to " +
                                std::to_string(now));
        }
    }
}

Watchdog::Progress Watchdog::currentProgress() const {
    const User& user = m_player.services().online.user;
    Progress progress{.player = user.getUid(), .figures = {{"the experience", user.getExp()}}};
    for (const auto& [song, scores] : user.playedSongs) {
        for (const auto& [instrument, best] : {std::pair{"violin", scores.violin},
                                               {"viola", scores.viola},
                                               {"cello", scores.cello}}) {
            if (best)
                progress.figures["the best score of " + song + " on " + instrument] = best->score;
        }
    }
    return progress;
}

// Each check() reads the log, without which a condition on m_sounding would never change. A limit
// of 30 s allows 300 waits of 100 ms and a last test after them. An app that has exited counts as
// success.
bool Watchdog::waitUntil(const std::function<bool()>& condition, Milliseconds limit) {
    constexpr Milliseconds glanceInterval = 100ms;
    for (check(); !condition() && !m_player.driver().hasExited(); check()) {
        if ((limit -= glanceInterval) < 0ms)
            return false;
        m_player.wait(glanceInterval);
    }
    return true;
}

} // namespace virelle::test
