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
/// Long enough for a few requests in a row to time out.
constexpr Milliseconds longestWait = 150s;

} // namespace

void Watchdog::check() {
    for (const LogEvent& event : m_player.log())
        hear(event);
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
        return std::ranges::find_if(m_sounding, [&](auto& note) { return note.second <= start; });
    };
    if (!waitUntil([&] { return oldNote() == m_sounding.end(); }, longestNote)) {
        const auto [channel, key] = oldNote()->first;
        throw BrokenPromise("key " + std::to_string(key) + " is left sounding on channel " +
                            std::to_string(channel));
    }
    if (!waitUntil([&] { return !m_player.services().ui.dialog.indicatorInFocus(); }, longestWait))
        throw BrokenPromise("the activity indicator is left up");
}

void Watchdog::hear(const LogEvent& event) {
    constexpr int allSoundOff = 120;
    constexpr int allNotesOff = 123;
    if (event.type == "noteOn" && event.velocity > 0)
        m_sounding.try_emplace({*event.channel, *event.key}, event.at);
    else if (event.type == "noteOn" || event.type == "noteOff")
        m_sounding.erase({*event.channel, *event.key});
    else if (event.controller == allSoundOff || event.controller == allNotesOff)
        std::erase_if(m_sounding, [&](auto& note) { return note.first.first == event.channel; });
    else if (event.type == "openUrl")
        urlOpened.emit(event.url);
}

void Watchdog::checkProgress() {
    const Progress before = std::exchange(m_progress, currentProgress());
    if (before.player != m_progress.player)
        return;
    for (const auto& [name, figure] : before.figures) {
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
