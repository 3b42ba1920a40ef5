#pragma once

#include "engine/graphics/Color.h"
#include "music/Instrument.h"

namespace virelle {

class Core;

/// How an instrument is shown wherever the player chooses one.
struct InstrumentLook {
    /// The same in every language, and the label of analytics events.
    const char* name;
    const char* icon;
    Color color;
};

inline constexpr PerInstrument<InstrumentLook> instrumentLooks{
    {"Violin", "sound_icon_violin.png", Color::rgb(57, 141, 233)},
    {"Viola", "sound_icon_viola.png", Color::rgb(236, 54, 51)},
    {"Cello", "sound_icon_cello.png", Color::rgb(255, 144, 81)},
};

/// Saves the instrument that the player has picked, and tells analytics.
void storeInstrumentChoice(Core& core, Instrument instrument);

} // namespace virelle
