/*
 * Makes FluidSynth settings objects, and mutes the process-wide log output of FluidSynth, ALSA and
 * GLib before the first one exists.
 */
#include "engine/audio/private/Fluid.h"

#include <alsa/asoundlib.h>
#include <glib.h>

#include <mutex>

namespace virelle {

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// FluidSynth hands a SoundFont that it cannot read to another loader, which complains here.
void printOnlyFatal(const char* domain, GLogLevelFlags level, const char* message, void* data) {
    // In GLib this level aborts the program, so its message is the only trace of the cause.
    if (level & G_LOG_LEVEL_ERROR)
        g_log_default_handler(domain, level, message, data);
}

void silenceLibraries() {
    for (const int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
    snd_lib_error_set_handler(ignoreAlsaError);
    g_log_set_default_handler(printOnlyFatal, nullptr);
}

} // namespace

FluidSettings newFluidSettings() {
    // The handlers are global, so one setup serves all callers; a second thread waits here until
    // it is done.
    static std::once_flag once;
    std::call_once(once, silenceLibraries);
    return FluidSettings(new_fluid_settings());
}

} // namespace virelle
