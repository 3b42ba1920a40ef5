#include "drive/EventLog.h"

#include "engine/audio/AudioChannels.h"
#include "engine/audio/AudioClip.h"
#include "plugins/Plugins.h"
#include "plugins/synth/FluidSynthesizer.h"
#include "screens/Services.h"
#include "sound/Sound.h"

namespace virelle {

namespace {

LogEvent describe(const SynthesizerEvent& event) {
    using enum SynthesizerEvent::Type;
    const int channel = event.channel;
    switch (event.type) {
    case NoteOn:
        return {.type = "noteOn", .channel = channel, .key = event.number, .velocity = event.value};
    case NoteOff:
        return {.type = "noteOff", .channel = channel, .key = event.number};
    case Control:
        return {.type = "control",
                .channel = channel,
                .controller = event.number,
                .value = event.value};
    case Program:
        return {.type = "program", .channel = channel, .program = event.number};
    case PlayFile:
        return {.type = "playFile", .path = event.path};
    case StopFile:
        return {.type = "stopFile", .path = event.path};
    case LoadSoundFont:
        break;
    }
    return {.type = "loadSoundFont", .path = event.path};
}

} // namespace

void EventLog::listenTo(Services& services) {
    services.plugins.synthesizer.performed.connect(
        *this, [this](const SynthesizerEvent& event) { add(describe(event)); });
    services.sound.audioChannels.clipStarted.connect(
        *this, [this](const AudioClip& clip) { add({.type = "effect", .path = clip.path}); });
    services.plugins.analytics.recorded.connect(*this, [this](const AnalyticsEvent& event) {
        add({.type = "analytics", .name = event.name, .attributes = event.attributes});
    });
}

void EventLog::add(LogEvent event) {
    event.at = m_clock;
    m_events.push_back(std::move(event));
}

} // namespace virelle
