#include "ui/Ui.h"

#include "engine/Platform.h"

namespace virelle {

Ui::Ui(Platform& platform)
    : platform(platform), textureManager(profile, platform.log), dialog(*this) {}

} // namespace virelle
