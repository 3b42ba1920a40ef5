/*
 * Turns touches into three hooks for a subclass: touching in, sliding out and lifting. Pressing
 * takes the finger's focus, and sliding off or lifting counts for the finger that still has it.
 * The two sound helpers share nothing with the touch handling.
 */
#include "screens/instrument/MultitouchButtonViolin.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioChannels.h"
#include "engine/input/Touches.h"
#include "ui/layout/Align.h"

namespace virelle {

bool MultitouchButtonViolin::onPress(const TouchEvent& event) {
    gainFocus(event.id);
    onTouchIn();
    return true;
}

bool MultitouchButtonViolin::onDrag(const TouchEvent& event) {
    const bool isInside = isWithinBounds(*this, event.position());
    if (!isFocused())
        return isInside && onPress(event);
    // A drag by another finger over a held button ends here without effect.
    if (!isInside && isHeldBy(event.id)) {
        // Focus goes first, so that the button has let go before the event is passed on.
        releaseFocus();
        onTouchOut();
        touches().passOn(event);
    }
    return true;
}

bool MultitouchButtonViolin::onRelease(const TouchEvent& event) {
    if (!isHeldBy(event.id))
        return false;
    releaseFocus();
    perform(event);
    return true;
}

bool MultitouchButtonViolin::isHeldBy(TouchId finger) const {
    return touches().focusOf(finger) == this;
}

void MultitouchButtonViolin::playSoundFx(AudioChannels& channels,
                                         std::shared_ptr<const AudioClip> sound, int channel) {
    channels.setVolume(channel, 1);
    channels.play(channel, std::move(sound));
}

void MultitouchButtonViolin::stopSoundFx(AudioChannels& channels, int channel) {
    if (channels.isPlaying(channel))
        channels.fadeOut(channel, 500ms);
}

} // namespace virelle
