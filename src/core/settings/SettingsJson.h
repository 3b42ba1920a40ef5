#pragma once

#include "core/settings/SettingValues.h"
#include "engine/io/Json.h"

namespace virelle {

/// Whatever is missing, of the wrong type or out of range stays at its default.
SettingValues readSettings(JsonView stored);

/// Lays the values over what was stored before, which keeps the keys that are unknown here.
/// A key that was never stored is left out while it holds its default.
Json writeSettings(const SettingValues& values, JsonView stored);

/// A song record as the settings store it, without its absent members.
Json writeSongRecord(const SongRecord& song);

} // namespace virelle
