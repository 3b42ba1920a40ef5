#pragma once

namespace virelle {

class Core;
class Online;
class Plugins;
class QueuePopup;
class RateReminder;
class SceneHooks;
class SharePortalBridge;
class SongList2;
class Sound;
class SoundFontDownload;
class SoundFontSwitch;
class Ui;
struct Platform;

/// All that a screen may use, handed to every scene by reference. It outlives every scene and
/// every display object. A part that needs little takes just the bundle or service that it needs.
struct Services {
    Platform& platform;
    Plugins& plugins;
    Core& core;
    Sound& sound;
    Ui& ui;
    Online& online;
    SceneHooks& sceneHooks;
    SongList2& songList;
    QueuePopup& queuePopup;
    RateReminder& rateReminder;
    SoundFontSwitch& soundFontSwitch;
    SoundFontDownload& soundFontDownload;
    SharePortalBridge& sharePortalBridge;
};

} // namespace virelle
