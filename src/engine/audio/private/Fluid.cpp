#include "engine/audio/private/Fluid.h"

#include <mutex>

namespace virelle {

FluidSettings newFluidSettings() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    });
    return FluidSettings(new_fluid_settings());
}

} // namespace virelle
