/*
 * Parses the bytes of a MIDI file without copying them until an event needs its own data. Chunks
 * are cut off the front one after another, and each track chunk goes to a fresh reader that
 * consumes its view from the front, adding up delta times as it goes. Running out of bytes ends a
 * track but keeps the events before it, whereas an unusable division or tempo rejects the whole
 * file.
 */
#include "music/midi/MidiReader.h"

#include "music/midi/MidiBytes.h"
#include "music/midi/MidiText.h"

#include <algorithm>

namespace virelle {
namespace {

constexpr std::size_t chunkHeadLength = 8;
constexpr std::uint32_t timeCodeFlag = 0x8000;

std::uint32_t bigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes)
        value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

bool isStatus(char byte) {
    return (byte & 0x80) != 0;
}

struct Chunk {
    std::string_view type;
    std::string_view body;
};

/// Takes the next chunk off the front; a cut-off one has what is left as its body.
std::optional<Chunk> takeChunk(std::string_view& bytes) {
    if (bytes.size() < chunkHeadLength)
        return std::nullopt;
    const Chunk chunk{bytes.substr(0, 4),
                      bytes.substr(chunkHeadLength, bigEndian(bytes.substr(4, 4)))};
    bytes.remove_prefix(chunkHeadLength + chunk.body.size());
    return chunk;
}

/// Reads one track chunk. Every step answers nothing where the bytes run out or make no sense.
class TrackReader {
public:
    explicit TrackReader(std::string_view bytes) : m_bytes(bytes) {}

    MidiTrack read() {
        MidiTrack track;
        // Most events take three or four bytes.
        track.reserve(m_bytes.size() / 3);
        double time = 0;
        while (const auto delta = takeQuantity()) {
            auto message = takeMessage();
            if (!message)
                break;
            // Deltas count from the event before, so the sum is the time from the start of the
            // track.
            time += *delta;
            track.push_back({time, std::move(*message)});
            const auto* meta = track.back().as<MetaEvent>();
            if (meta && meta->type == MetaEvent::endOfTrack)
                break;
        }
        return track;
    }

private:
    std::optional<std::string_view> take(std::size_t count) {
        if (count > m_bytes.size())
            return std::nullopt;
        const auto taken = m_bytes.substr(0, count);
        m_bytes.remove_prefix(count);
        return taken;
    }

    // The caller must make sure that a byte is left.
    std::uint8_t takeByte() {
        const auto byte = static_cast<std::uint8_t>(m_bytes.front());
        m_bytes.remove_prefix(1);
        return byte;
    }

    // Seven bits a byte, the highest first, with the top bit set on all but the last: 0x81 0x48
    // gives 1 * 128 + 72 = 200. A fourth byte that still has the top bit set makes the quantity
    // invalid.
    std::optional<std::uint32_t> takeQuantity() {
        constexpr int longestQuantity = 4;
        std::uint32_t value = 0;
        for (int length = 0; length < longestQuantity && !m_bytes.empty(); ++length) {
            const std::uint8_t byte = takeByte();
            value = value << 7 | (byte & 0x7F);
            if (byte < 0x80)
                return value;
        }
        return std::nullopt;
    }

    std::optional<std::string_view> takeCountedData() {
        const auto length = takeQuantity();
        return length ? take(*length) : std::nullopt;
    }

    std::optional<MidiEvent::Message> takeMessage() {
        if (m_bytes.empty())
            return std::nullopt;
        // Some programs carry the running status across meta events, so only a channel message
        // replaces it.
        const std::uint8_t status = isStatus(m_bytes.front()) ? takeByte() : m_runningStatus;
        if (status == midiBytes::meta)
            return takeMetaEvent();
        if (status == midiBytes::systemExclusive || status == midiBytes::escape) {
            if (const auto data = takeCountedData())
                return RawMessage{status, std::string(*data)};
        }
        // Also catches a data byte at the start of a track, where the running status is still 0,
        // and a system-exclusive message whose data was cut off.
        if (status < midiBytes::noteOff || status >= midiBytes::systemExclusive)
            return std::nullopt;
        m_runningStatus = status;
        return takeChannelMessage(status);
    }

    std::optional<MidiEvent::Message> takeChannelMessage(std::uint8_t status) {
        const int kind = status & 0xF0;
        const int channel = status & 0x0F;
        const bool isShort = kind == midiBytes::programChange || kind == midiBytes::channelPressure;
        const auto data = take(isShort ? 1 : 2);
        if (!data)
            return std::nullopt;
        // Masking keeps keys within 0 to 127, on which `pairNotes` relies to tell channels apart.
        // With a single data byte, first and last are the same.
        const auto first = static_cast<char>(data->front() & 0x7F);
        const auto last = static_cast<char>(data->back() & 0x7F);
        switch (kind) {
        case midiBytes::noteOn:
            return NoteOn{channel, first, last};
        case midiBytes::noteOff:
            return NoteOff{channel, first, last};
        case midiBytes::programChange:
            return PatchChange{channel, first};
        default:
            return RawMessage{status, isShort ? std::string{first} : std::string{first, last}};
        }
    }

    std::optional<MidiEvent::Message> takeMetaEvent() {
        if (m_bytes.empty())
            return std::nullopt;
        const std::uint8_t type = takeByte();
        const auto data = takeCountedData();
        if (!data)
            return std::nullopt;
        if (type == midiBytes::metaTrackName)
            return TrackName{utf8OrWindows1252(*data)};
        // A tempo of any other length stays a plain meta event. The three bytes 0x07 0xA1 0x20
        // make 500000.
        if (type == midiBytes::metaTempo && data->size() == 3)
            return SetTempo{static_cast<int>(bigEndian(*data))};
        return MetaEvent{type, std::string(*data)};
    }

    std::string_view m_bytes;
    std::uint8_t m_runningStatus = 0;
};

// At tempo 0 a tick would last no time at all, and all that follows would fall on one moment.
bool hasZeroTempo(const MidiTrack& track) {
    return std::any_of(track.begin(), track.end(), [](const MidiEvent& event) {
        const auto* change = event.as<SetTempo>();
        return change && change->tempo == 0;
    });
}

} // namespace

std::optional<MidiFile> readMidi(std::string_view bytes) {
    const auto header = takeChunk(bytes);
    if (!header || header->type != midiBytes::headerChunk ||
        header->body.size() < midiBytes::headerLength)
        return MidiFile{.tracks = {MidiTrack()}};

    // The header's first four bytes are passed over: tracks are found by reading chunks to the
    // end, not by a stated count.
    const std::uint32_t division = bigEndian(header->body.substr(4, 2));
    if (division == 0 || (division & timeCodeFlag) != 0)
        return std::nullopt;

    MidiFile file{.division = static_cast<int>(division)};
    while (const auto chunk = takeChunk(bytes)) {
        if (chunk->type == midiBytes::trackChunk)
            file.tracks.push_back(TrackReader(chunk->body).read());
    }
    if (std::any_of(file.tracks.begin(), file.tracks.end(), hasZeroTempo))
        return std::nullopt;
    return file;
}

} // namespace virelle
