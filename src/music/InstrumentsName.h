#pragma once

#include <array>
#include <string_view>

namespace virelle {

/// The names of the General MIDI Level 1 sound set, by program from 0.
extern const std::array<std::string_view, 128> instrumentsName;

} // namespace virelle
