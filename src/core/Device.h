#pragma once

#include "engine/system/SystemInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace virelle {

/// A rectangle of content: its size and where its top left corner lies.
struct ScreenConfig {
    double contentWidth = 0;
    double contentHeight = 0;
    double originX = 0;
    double originY = 0;
};

/// The screen, measured once at start-up, as the scales and units that layouts are written in.
/// Layouts are designed for 960 × 640. While a Device exists, `device()`, `dp` and `mdp` are its.
class Device {
public:
    explicit Device(const SystemInfo& system);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    static constexpr double defaultRatio = 1.5;
    static constexpr std::string_view resolutionType = "hd";

    /// The content size, in device pixels.
    const double nativeWidth;
    const double nativeHeight;
    const double centerX;
    const double centerY;

    /// Turns a length of the design into content units, by height and by width.
    const double deviceScale;
    const double deviceScaleX;
    /// The scale that images are made with.
    const double resourceScale;
    const double ratio;
    /// Like resourceScale, but by width on screens narrower than the design.
    const double ratioScale;

    const std::optional<double> screenDensity;
    /// The unit that makes the screen 360 high.
    const double defaultDP;
    /// The density-independent unit.
    const double dp;
    /// The unit of the leaderboards: dp, a fifth larger on tall screens.
    const double mdp;
    const bool isTablet;

    /// The largest content area seen so far.
    const ScreenConfig& config() const { return m_config; }
    /// Takes note of the content area, unless it has shrunk in either direction.
    void obtainScreenSize(const ScreenConfig& actual);

    /// The diagonal, where it is known.
    std::optional<double> getScreenSizeInInch() const;
    std::optional<double> getScreenHeightInInch() const;

private:
    bool isIpad() const;

    SystemInfo m_system;
    ScreenConfig m_config;
    Device* m_previous;
};

/// The running app's screen metrics. Throws when there is no Device.
Device& device();

/// A unit that reads as a number of content units: `42 * dp`. It has no value before the Device
/// exists, so a constant at namespace scope holds the 42, not the product.
class DeviceUnit {
public:
    constexpr explicit DeviceUnit(const double Device::*size) : m_size(size) {}

    operator double() const { return device().*m_size; }

private:
    const double Device::*m_size;
};

inline constexpr DeviceUnit dp{&Device::dp};
inline constexpr DeviceUnit mdp{&Device::mdp};
inline constexpr DeviceUnit deviceScale{&Device::deviceScale};

} // namespace virelle
