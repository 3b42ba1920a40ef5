#pragma once

#include "ui/widget/Widget.h"

namespace virelle {

class AudioChannels;
class AudioClip;

/// The touch rules of a fingerboard button: any finger presses it, by coming down or by sliding on,
/// and lets go by lifting or by sliding off, straight on to whatever lies there.
class MultitouchButtonViolin : public Widget {
public:
    /// An effect sound that a host keeps with the button.
    std::shared_ptr<const AudioClip> soundFx;

    bool onPress(const TouchEvent& event) final;
    bool onDrag(const TouchEvent& event) final;
    bool onRelease(const TouchEvent& event) final;

    /// At full volume, in place of whatever the channel plays.
    static void playSoundFx(AudioChannels& channels, std::shared_ptr<const AudioClip> sound,
                            int channel);
    static void stopSoundFx(AudioChannels& channels, int channel);

protected:
    virtual void onTouchIn() {}
    /// The finger slid off.
    virtual void onTouchOut() {}
    /// The finger lifted.
    virtual void perform(const TouchEvent&) {}

private:
    bool isHeldBy(TouchId finger) const;
};

} // namespace virelle
