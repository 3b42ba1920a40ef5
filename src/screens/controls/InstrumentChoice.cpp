/*
 * Puts the pick into the shared settings and saves them, then logs an event with the current
 * scene's name as its action and the instrument's fixed name as its label.
 */
#include "screens/controls/InstrumentChoice.h"

#include "core/Core.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"

namespace virelle {

void storeInstrumentChoice(Core& core, Instrument instrument) {
    core.settings.instrument = instrument;
    core.settings.saveSettings();
    core.plugins.crashReporter.logEvent(
        "Change Instruments",
        {{"Action", scenes().currentSceneName()}, {"Label", instrumentLooks[instrument].name}});
}

} // namespace virelle
