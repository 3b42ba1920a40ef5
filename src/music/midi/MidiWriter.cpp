/*
 * Serialises a MidiFile into bytes: a header chunk, then one chunk per track. For a track,
 * inFileOrder first builds a sorted list in which notes have gained a separate end, and trackChunk
 * walks that list, writing the time since the previous event and then the message. The messages of
 * a track go through one MessageEncoder in file order, because it leaves out a status byte equal
 * to the last one written.
 */
#include "music/midi/MidiWriter.h"

#include "music/midi/MidiBytes.h"

#include <algorithm>

namespace virelle {
namespace {

// Four groups of seven bits, 28 in total, make the longest variable-length quantity the format
// allows.
constexpr double largestQuantity = 0x0FFF'FFFF;

// Bits above the given length are dropped. With length 3, 500000 (0x07A120) becomes the bytes 07
// A1 20.
std::string bigEndian(std::size_t value, int length) {
    std::string bytes;
    for (int shift = 8 * (length - 1); shift >= 0; shift -= 8)
        bytes += static_cast<char>(value >> shift);
    return bytes;
}

std::string quantity(std::size_t value) {
    std::string bytes(1, static_cast<char>(value & 0x7F));
    // Later, higher groups go in front, with the high bit set to say that more follow: 200 leaves
    // 0x48 at the end and puts 0x81 before it.
    while ((value >>= 7) != 0)
        bytes.insert(bytes.begin(), static_cast<char>(value | 0x80));
    return bytes;
}

std::string chunk(std::string_view type, const std::string& body) {
    return std::string(type) + bigEndian(body.size(), 4) + body;
}

/// Turns messages into bytes, with running status.
class MessageEncoder {
public:
    // Writes the start alone; inFileOrder has added the matching NoteOff as an event of its own.
    std::string operator()(const MidiNote& note) {
        return (*this)(NoteOn{note.channel, note.pitch, note.velocity});
    }
    std::string operator()(const NoteOn& on) {
        return status(midiBytes::noteOn, on.channel) + data(on.pitch) + data(on.velocity);
    }
    std::string operator()(const NoteOff& off) {
        return status(midiBytes::noteOff, off.channel) + data(off.pitch) + data(off.velocity);
    }
    std::string operator()(const PatchChange& change) {
        return status(midiBytes::programChange, change.channel) + data(change.program);
    }
    std::string operator()(const TrackName& name) {
        return (*this)(MetaEvent{midiBytes::metaTrackName, name.text});
    }
    std::string operator()(const SetTempo& change) {
        return (*this)(MetaEvent{midiBytes::metaTempo, bigEndian(change.tempo, 3)});
    }
    std::string operator()(const RawMessage& message) {
        // A channel status holds kind and channel together: 0xB3 splits into 0xB0 and channel 3,
        // as status() masks off the upper bits of its second argument.
        if (message.status < midiBytes::systemExclusive)
            return status(message.status & 0xF0, message.status) + message.data;
        return counted(bigEndian(message.status, 1), message.data);
    }
    std::string operator()(const MetaEvent& event) {
        return counted(bigEndian(midiBytes::meta, 1) + bigEndian(event.type, 1), event.data);
    }

private:
    static char data(int value) { return static_cast<char>(value & 0x7F); }

    std::string status(int kind, int channel) {
        const int status = kind | (channel & 0x0F);
        if (status == m_runningStatus)
            return {};
        m_runningStatus = status;
        return bigEndian(status, 1);
    }

    std::string counted(const std::string& head, const std::string& data) {
        // Running status does not outlast a meta or system message, so the next channel message
        // writes its status byte again.
        m_runningStatus = 0;
        return head + quantity(data.size()) + data;
    }

    int m_runningStatus = 0;
};

/// The events in the order of the file: each note followed by its end, and one end of track last.
MidiTrack inFileOrder(const MidiTrack& track) {
    MidiTrack events;
    double end = 0;
    for (const MidiEvent& event : track) {
        const auto* meta = event.as<MetaEvent>();
        if (meta && meta->type == MetaEvent::endOfTrack) {
            end = std::max(end, event.time);
            continue;
        }
        events.push_back(event);
        if (const auto* note = event.as<MidiNote>()) {
            events.push_back(
                {event.time + note->duration, NoteOff{note->channel, note->pitch, note->velocity}});
        }
    }
    // Stable, so that a note ending at 480 keeps its end ahead of a note at 480 that came later in
    // the input, and a note of no length keeps its start before its end.
    std::stable_sort(events.begin(), events.end(),
                     [](const MidiEvent& a, const MidiEvent& b) { return a.time < b.time; });
    // After the sort the last event is the latest, and a note may ring on past the given end of
    // track.
    if (!events.empty())
        end = std::max(end, events.back().time);
    events.push_back({end, MetaEvent{MetaEvent::endOfTrack}});
    return events;
}

std::string trackChunk(const MidiTrack& track) {
    MessageEncoder encoder;
    std::string body;
    double previous = 0;
    for (const MidiEvent& event : inFileOrder(track)) {
        // A first event before time 0 gives 0, and a gap too long for a quantity is cut to the
        // largest one.
        const double delta = std::clamp(event.time - previous, 0.0, largestQuantity);
        body += quantity(static_cast<std::size_t>(delta));
        body += std::visit(encoder, event.message);
        previous = event.time;
    }
    return chunk(midiBytes::trackChunk, body);
}

} // namespace

std::string writeMidi(const MidiFile& file) {
    if (file.tracks.empty())
        return writeMidi({.division = file.division, .tracks = {MidiTrack()}});

    const std::size_t format = file.tracks.size() > 1 ? 1 : 0;
    std::string bytes =
        chunk(midiBytes::headerChunk, bigEndian(format, 2) + bigEndian(file.tracks.size(), 2) +
                                          bigEndian(file.division, 2));
    for (const MidiTrack& track : file.tracks)
        bytes += trackChunk(track);
    return bytes;
}

} // namespace virelle
