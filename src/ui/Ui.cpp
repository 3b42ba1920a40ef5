/*
 * Wires the app's services to what the player sees: file prompts become dialogs, the guard can
 * hide the activity indicator, and a failed save brings up an error message. The constructor makes
 * the connections and passes this Ui as the owner of each.
 */
#include "ui/Ui.h"

#include "core/Core.h"
#include "core/ErrorGuard.h"
#include "core/files/FileCopier.h"
#include "core/files/FileHandler.h"
#include "core/language/Localizer.h"
#include "core/store/LocalStore.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"

namespace virelle {

namespace {

void ask(Ui& ui, const Prompt& prompt) {
    ui.dialog.show({.title = prompt.title, .body = prompt.message, .buttons = prompt.buttons}, ui,
                   [accept = prompt.accept](std::size_t index) {
                       // Index 0 is the accepting button and any other choice runs nothing, so the
                       // order of `prompt.buttons` matters.
                       if (index == 0)
                           runIfSet(accept);
                   });
}

} // namespace

Ui::Ui(Core& core)
    : platform(core.platform), localizer(core.localizer), quorinUI(platform.log),
      textureManager(quorinUI.currentProfile(), platform.log), dialog(*this) {
    quorinUI.addSupportedResolutions({"iPhone4"});
    quorinUI.loadWidgetDefinitions(
        {"ActionButton", "ActionZoomButton", "ToggleButton", "ExpandableButton"});

    core.guard.hideActivityIndicator.connect(*this, [this] { dialog.hideActivityIndicator(); });
    for (auto* prompt : {&core.fileHandler.prompt, &core.fileCopier.prompt})
        prompt->connect(*this, [this](const Prompt& question) { ask(*this, question); });

    // Once a run: the store goes on trying, and the player goes on playing.
    const auto tellNotSaved = [this] {
        dialog.tell(StringKey::TITLE_ERROR, getString(StringKey::MESSAGE_SAVE_ERROR));
    };
    core.store.firstWriteFailed.connect(*this, tellNotSaved);
    // The signal tells only of a failure still to come, so one from before this Ui existed is
    // found through the store's flag. The timer keeps the dialog out of the constructor.
    if (core.store.hasFailedWrites())
        timers().after(0ms, *this, tellNotSaved);
}

std::string Ui::getString(StringKey key) const {
    return localizer.getString(key);
}

} // namespace virelle
