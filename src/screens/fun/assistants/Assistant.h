#pragma once

#include "core/language/StringKey.h"
#include "screens/fun/rules/PlayStyle.h"

namespace virelle {

/// One of the four helpers that make the fun mode easier.
struct Assistant {
    /// The same in every language.
    const char* name;
    const char* offSprite;
    const char* onSprite;
    StringKey helpTitle;
    StringKey helpText;
    /// The rule that it switches.
    bool PlayStyle::*mode;
};

inline constexpr std::array<Assistant, 4> assistants{{
    {"Magic Angle", "magic_angle_off.png", "magic_angle_on.png", StringKey::TITLE_MAGIC_ANGLE,
     StringKey::HELP_MAGIC_ANGLE, &PlayStyle::modeMagic1},
    {"Virelle", "virelle_off.png", "virelle_on.png", StringKey::TITLE_VIRELLE,
     StringKey::HELP_VIRELLE, &PlayStyle::modeMagic2},
    {"Auto Sustain", "auto_sustain_off.png", "auto_sustain_on.png", StringKey::TITLE_AUTO_SUSTAIN,
     StringKey::HELP_AUTO_SUSTAIN, &PlayStyle::playStep},
    {"Keep Pulling", "keep_pulling_off.png", "keep_pulling_on.png", StringKey::TITLE_KEEP_PULLING,
     StringKey::HELP_KEEP_PULLING, &PlayStyle::revertDirection},
}};

} // namespace virelle
