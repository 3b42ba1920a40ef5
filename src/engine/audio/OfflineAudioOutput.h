#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Limiter.h"
#include "engine/base/Signal.h"
#include "engine/base/Time.h"

#include <filesystem>
#include <memory>

namespace virelle {

/// An output without a device or a thread: sound is made when a virtual clock says that time has
/// passed, and can be recorded. The same calls give the same sound.
class OfflineAudioOutput final : public AudioOutput {
public:
    OfflineAudioOutput();
    ~OfflineAudioOutput() override;

    /// Every block as a device would get it.
    Signal<const AudioBlock&> rendered;

    void advance(Milliseconds elapsed);

    /// Ends a running recording and starts a 16-bit stereo WAV file. False if it cannot be made.
    bool startRecording(const std::filesystem::path& path);
    void stopRecording();

private:
    class Recording;

    Limiter m_limiter;
    double m_framesDue = 0;
    std::unique_ptr<Recording> m_recording;
};

} // namespace virelle
