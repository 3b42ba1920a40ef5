#pragma once

#include "engine/graphics/Color.h"

/// The colours that dialogs and small widgets share.
namespace virelle::palette {

inline constexpr Color blue = Color::rgb(60, 143, 237);
inline constexpr Color gold = Color::rgb(253, 187, 28);
/// What is not selected, or disabled.
inline constexpr Color inactive = Color::rgb(189, 189, 189);
inline constexpr Color title = Color::grey(0.2);
inline constexpr Color body = Color::grey(0.4);

} // namespace virelle::palette
