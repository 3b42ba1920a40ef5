#pragma once

#include <fluidsynth.h>

#include <memory>

namespace virelle {

template <auto destroy>
struct FluidDeleter {
    template <typename T>
    void operator()(T* object) const {
        destroy(object);
    }
};

/// Owns one of FluidSynth's objects.
template <typename T, auto destroy>
using FluidPointer = std::unique_ptr<T, FluidDeleter<destroy>>;

using FluidSettings = FluidPointer<fluid_settings_t, delete_fluid_settings>;
using FluidSynth = FluidPointer<fluid_synth_t, delete_fluid_synth>;

/// Default settings. Also keeps the library and those under it from printing, which they would do
/// from the audio thread and about failures that the app reports in its own way.
FluidSettings newFluidSettings();

} // namespace virelle
