/*
 * Turns the measured size and dpi of the screen into the units that layouts use, all computed once
 * in the constructor. Each Device links itself in front of the one made before it, so `device()`,
 * and through it `dp`, reads the newest one still alive. The content area can be updated later,
 * but the scales and units keep their first values.
 */
#include "core/Device.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace virelle {

namespace {

constexpr double designWidth = 960;
constexpr double designHeight = 640;
constexpr double baselineDpi = 160;

// Screen heights in dp.
constexpr double phoneHeight = 360;
constexpr double tabletHeight = 500;
constexpr double tallHeight = 600;

Device* current = nullptr;

std::optional<double> densityOf(const SystemInfo& system) {
    if (system.isSimulator)
        return 2;
    if (system.screen.dpi)
        return *system.screen.dpi / baselineDpi;
    return std::nullopt;
}

double leaderboardUnit(double height, double unit) {
    if (height < phoneHeight * unit)
        return height / phoneHeight;
    // At a unit of 2, a height of 1536 is 768 dp, above 600, so the result is 2.4.
    return height > tallHeight * unit ? 1.2 * unit : unit;
}

/// The pixels per inch of a model such as "iPad4,5".
std::optional<double> ipadDensity(std::string_view model) {
    const std::size_t comma = model.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == model.size())
        return std::nullopt;
    const int generation = model[comma - 1] - '0';
    const int variant = model[comma + 1] - '0';
    // "iPad4,5" has generation 4 and variant 5, which gives 326.
    if (generation == 2 && variant >= 5)
        return 163;
    if ((generation == 4 && variant >= 4) || (generation == 5 && variant <= 2))
        return 326;
    return generation > 2 ? 264 : 132;
}

} // namespace

// Members are initialized in the order the class declares them, and later ones read earlier ones,
// so that order must hold. For 1920 × 1080 at 320 dpi the density is 2 and the height 540 dp, so
// dp is 2 and the screen counts as a tablet. At 640 dpi the density of 4 would leave 270 dp, below
// 360, so dp falls back to 1080 / 360 = 3.
Device::Device(const SystemInfo& system)
    : nativeWidth(system.screen.width), nativeHeight(system.screen.height),
      centerX(nativeWidth / 2), centerY(nativeHeight / 2), deviceScale(nativeHeight / designHeight),
      deviceScaleX(nativeWidth / designWidth), resourceScale(deviceScale),
      ratio(nativeWidth / nativeHeight),
      ratioScale(ratio < defaultRatio ? deviceScaleX : resourceScale),
      screenDensity(densityOf(system)), defaultDP(nativeHeight / phoneHeight),
      dp(screenDensity && nativeHeight / *screenDensity >= phoneHeight ? *screenDensity
                                                                       : defaultDP),
      mdp(leaderboardUnit(nativeHeight, dp)), isTablet(nativeHeight >= tabletHeight * dp),
      m_system(system), m_config{.contentWidth = nativeWidth, .contentHeight = nativeHeight},
      m_previous(std::exchange(current, this)) {}

Device::~Device() {
    // Devices need not go in the reverse order of their making.
    Device** link = &current;
    // Every living Device is on the list, since the constructor puts it there and copying is
    // deleted, so the walk finds this one before a null link.
    while (*link != this)
        link = &(*link)->m_previous;
    *link = m_previous;
}

void Device::obtainScreenSize(const ScreenConfig& actual) {
    // An equal size is accepted too, which lets a changed origin through.
    if (actual.contentWidth >= m_config.contentWidth &&
        actual.contentHeight >= m_config.contentHeight)
        m_config = actual;
}

std::optional<double> Device::getScreenSizeInInch() const {
    if (m_system.isSimulator)
        return 5 * deviceScale;
    if (isIpad())
        return 10;
    return m_system.screen.diagonalInches;
}

std::optional<double> Device::getScreenHeightInInch() const {
    if (isIpad()) {
        const auto density = ipadDensity(m_system.model);
        return density ? std::optional(nativeHeight / *density) : std::nullopt;
    }
    // The height's share of the diagonal: 5 inches at 1920 × 1080 gives about 2.45.
    if (const auto diagonal = m_system.screen.diagonalInches)
        return *diagonal * nativeHeight / std::hypot(nativeWidth, nativeHeight);
    return std::nullopt;
}

bool Device::isIpad() const {
    return m_system.model.find("iPad") != std::string::npos;
}

Device& device() {
    if (!current)
        throw std::logic_error("the screen metrics are used before the screen is measured");
    return *current;
}

} // namespace virelle
