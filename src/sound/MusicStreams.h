#pragma once

#include "engine/audio/ClipVoice.h"
#include "sound/EffectSounds.h"

namespace virelle {

/// Recorded music, loaded by name and played one piece at a time on the channel kept for it.
class MusicStreams {
public:
    static constexpr int channel = 0;

    MusicStreams(const Folders& folders, AudioChannels& channels);

    /// Loads from a folder under "sfx/", once for each name.
    void addStream(const std::string& name, const std::string& folder);
    void addStreamFromDocument(const std::string& name);

    /// Loops the piece without end, unless it is the current music already.
    void playBackgroundMusic(const std::string& name);
    void stopBackgroundMusic();

    /// Plays the piece from its beginning, in place of the current music.
    void playSong(const std::string& name, const ClipOptions& options = {});
    void stopSong();
    void rewindSong(const std::string& name);
    void disposeSong(const std::string& name);
    /// Stops and disposes of every piece.
    void unloadStream();

private:
    void add(const std::string& name, const SoundLocation& location);
    bool isCurrent(const std::string& name) const;

    const Folders& m_folders;
    AudioChannels& m_channels;
    std::map<std::string, std::shared_ptr<const AudioClip>> m_streams;
    std::string m_currentName;
};

} // namespace virelle
