#pragma once

namespace virelle {

/// The app's typefaces. Each falls back to Noto for the scripts that it lacks.
enum class Font { System, SystemBold, Decorative, DecorativeBold };

enum class TextAlign { Left, Center, Right };

} // namespace virelle
