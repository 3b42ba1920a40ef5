/*
 * Clips are kept in a map by name, and playing looks one up there and sends it to the single music
 * channel. A piece must therefore be added before it can play; an unknown name is ignored. The
 * name started last is remembered, and the rewind, dispose and background calls use it to tell
 * whether they concern the piece now playing.
 */
#include "sound/MusicStreams.h"

#include "engine/audio/AudioChannels.h"
#include "engine/audio/AudioClip.h"

namespace virelle {

MusicStreams::MusicStreams(const Folders& folders, AudioChannels& channels)
    : m_folders(folders), m_channels(channels) {}

void MusicStreams::addStream(const std::string& name, const std::string& folder) {
    add(name, {.folder = folder});
}

void MusicStreams::addStreamFromDocument(const std::string& name) {
    add(name, {.fromDocuments = true});
}

void MusicStreams::playBackgroundMusic(const std::string& name) {
    if (!isCurrent(name))
        playSong(name, {.loops = true});
}

void MusicStreams::stopBackgroundMusic() {
    m_channels.stop(channel);
}

void MusicStreams::playSong(const std::string& name, const ClipOptions& options) {
    const auto stream = m_streams.find(name);
    if (stream == m_streams.end())
        return;
    // Reached only for a loaded name, so an unknown one leaves both the running music and
    // m_currentName as they were.
    m_channels.play(channel, stream->second, options);
    m_currentName = name;
}

void MusicStreams::stopSong() {
    m_channels.stop(channel);
}

void MusicStreams::rewindSong(const std::string& name) {
    if (isCurrent(name))
        m_channels.rewind(channel);
}

void MusicStreams::disposeSong(const std::string& name) {
    if (isCurrent(name))
        stopSong();
    m_streams.erase(name);
}

void MusicStreams::unloadStream() {
    stopSong();
    m_streams.clear();
}

void MusicStreams::add(const std::string& name, const SoundLocation& location) {
    if (m_streams.contains(name))
        return;
    // A failed load stores nothing, so a later call with the same name tries again.
    if (auto clip = AudioClip::load(location.pathOf(name, m_folders)))
        m_streams.emplace(name, std::move(clip));
}

bool MusicStreams::isCurrent(const std::string& name) const {
    // Stopping does not clear m_currentName, so the channel is asked too. By the name alone,
    // playBackgroundMusic would refuse to restart a stopped piece.
    return name == m_currentName && m_channels.isPlaying(channel);
}

} // namespace virelle
