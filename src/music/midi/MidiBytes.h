#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// The codes of the file format that the reader and the writer share.
namespace virelle::midiBytes {

inline constexpr std::string_view headerChunk = "MThd";
inline constexpr std::string_view trackChunk = "MTrk";
inline constexpr std::size_t headerLength = 6;

inline constexpr std::uint8_t noteOff = 0x80;
inline constexpr std::uint8_t noteOn = 0x90;
inline constexpr std::uint8_t programChange = 0xC0;
inline constexpr std::uint8_t channelPressure = 0xD0;
inline constexpr std::uint8_t systemExclusive = 0xF0;
inline constexpr std::uint8_t escape = 0xF7;
inline constexpr std::uint8_t meta = 0xFF;

inline constexpr std::uint8_t metaTrackName = 0x03;
inline constexpr std::uint8_t metaTempo = 0x51;

} // namespace virelle::midiBytes
