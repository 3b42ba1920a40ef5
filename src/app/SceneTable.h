#pragma once

namespace virelle {

struct Services;

/// Makes every scene of the app known by its name.
void defineScenes(Services& services);

} // namespace virelle
