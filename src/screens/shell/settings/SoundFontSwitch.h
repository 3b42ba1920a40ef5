#pragma once

#include "core/files/FoundFile.h"
#include "core/store/Queue.h"
#include "engine/base/Callback.h"

#include <optional>

namespace virelle {

class Core;
class Sound;
class Ui;

/// Changes the SoundFont that the app plays through. A change is seen through to its end even when
/// the scene that asked for it is left, so the synthesizer never stays without a sound.
class SoundFontSwitch : public Owner {
public:
    SoundFontSwitch(Core& core, Sound& sound, Ui& ui);

    /// Takes and saves the file if it loads and holds a violin, a viola and a cello. Otherwise the
    /// built-in SoundFont comes back. The callback runs once either of them sounds.
    void use(const FoundFile& file, const Owner& owner, std::function<void(bool isAccepted)> done);
    /// Goes back to the built-in SoundFont.
    void useDefault(const Owner& owner, Action done);

private:
    using Answer = std::function<void(bool isAccepted)>;

    void tryFile(const FoundFile& file, const Answer& answer);
    void loadDefault(Action done);
    void save(std::optional<FoundFile> file);

    Core& m_core;
    Sound& m_sound;
    Ui& m_ui;
    /// A download may end while a chosen file is still being tried.
    Queue m_changes;
};

} // namespace virelle
