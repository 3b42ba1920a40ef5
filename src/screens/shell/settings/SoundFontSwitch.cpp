/*
 * Swaps the loaded SoundFont, checks that the new one has the needed instruments, and falls back
 * to the default when it does not. Both public calls queue their work in `m_changes`, and a task
 * hands over by calling `next` when its loading has ended. The saved setting follows the outcome:
 * the file once it is accepted, empty for the default.
 */
#include "screens/shell/settings/SoundFontSwitch.h"

#include "core/Core.h"
#include "core/settings/ApplicationSettings.h"
#include "sound/Sound.h"
#include "sound/SoundManager.h"
#include "sound/ZBFluidSynth.h"
#include "ui/Ui.h"

#include <algorithm>
#include <array>

namespace virelle {

namespace {

constexpr std::array requiredPrograms{instrumentPrograms.violin, instrumentPrograms.viola,
                                      instrumentPrograms.cello};

// Walks the required programs and not the given list, so duplicates cannot raise the count:
// violin, violin and cello give 2.
std::size_t countRequiredPrograms(const std::vector<int>& programs) {
    return std::ranges::count_if(requiredPrograms, [&programs](int program) {
        return std::ranges::find(programs, program) != programs.end();
    });
}

} // namespace

SoundFontSwitch::SoundFontSwitch(Core& core, Sound& sound, Ui& ui)
    : m_core(core), m_sound(sound), m_ui(ui) {}

void SoundFontSwitch::use(const FoundFile& file, const Owner& owner, Answer done) {
    m_changes.addTask([this, file, answer = Callback<bool>(owner, std::move(done))](Action next) {
        tryFile(file, [answer, next = std::move(next)](bool isAccepted) {
            // The queue is released before the answer, which may itself ask for another change.
            next();
            answer(isAccepted);
        });
    });
}

void SoundFontSwitch::useDefault(const Owner& owner, Action done) {
    m_changes.addTask([this](Action next) { loadDefault(std::move(next)); },
                      Callback<>(owner, std::move(done)));
}

void SoundFontSwitch::tryFile(const FoundFile& file, const Answer& answer) {
    m_sound.soundManager.unloadSound();
    m_sound.synth.loadSounfont(file.path, *this, [this, file, answer](bool isLoaded) {
        const std::size_t found =
            isLoaded ? countRequiredPrograms(m_sound.soundManager.getListPrograms()) : 0;
        if (found == requiredPrograms.size()) {
            save(file);
            answer(true);
            return;
        }
        // A failed load counts as 0 and shows the dialog, while a file with one or two of the
        // three programs is turned down without it.
        if (found == 0)
            m_ui.dialog.tell(StringKey::TITLE_ERROR,
                             m_ui.getString(StringKey::CANNOT_LOAD_SOUNDFONT));
        loadDefault([answer] { answer(false); });
    });
}

void SoundFontSwitch::loadDefault(Action done) {
    save(std::nullopt);
    m_sound.soundManager.unloadSound();
    // `done` runs whatever the load reports, so a queued change does not hold up the next one.
    m_sound.soundManager.loadSound(
        *this, [done = std::move(done)](bool) { done(); }, SoundFontChoice::Default);
}

void SoundFontSwitch::save(std::optional<FoundFile> file) {
    m_core.settings.soundfontFile = std::move(file);
    m_core.settings.saveSettings();
}

} // namespace virelle
