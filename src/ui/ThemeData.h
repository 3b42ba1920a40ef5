#pragma once

#include "engine/graphics/Color.h"

/// The toolkit's theme: colours that widgets take when their options name none.
namespace virelle::themeData {

/// The shade of a flat button that is focused or pressed over a light background.
inline constexpr Color buttonOverBackgroundColor = Color::grey(0.388);

} // namespace virelle::themeData
