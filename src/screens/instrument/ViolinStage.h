#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Owner.h"
#include "screens/instrument/StringLine.h"

#include <optional>

namespace virelle {

class ApplicationSettings;
class DisplayObject;
class Group;
class PopupStack;
class Random;
class SnowEffect;
class StringFan;
class ViolinArcher;
class ViolinBody;
class ViolinString;

/// The bowed violin of the fun and the chords mode: hall, snow, body, strings and play area in one
/// layer of a scene, the bow in another. It lights what the bow touches and mirrors both layers for
/// the left hand. The scene adds its own things to the layers and listens to `bow()`.
class ViolinStage : public Owner {
public:
    static constexpr char hallPicture[] = "bg_fun.jpg";

    struct Options {
        /// The width of a sector of the bow, in degrees.
        double defaultAngle = 8.2;
        /// Whether the whole string under the bow glows, and its sector shows its number.
        bool marksActiveString = true;
        /// Whether the play area starts as the player last shaped it.
        bool usesSavedArea = true;
    };

    ViolinStage(Group& midGroup, Group& bowGroup, Random& random, ApplicationSettings& settings,
                const Options& options);

    ViolinArcher& bow() const { return m_bow; }
    SnowEffect& snow() const { return m_snow; }
    /// In the coordinates of the layers.
    const StringLines& stringLines() const { return m_lines; }
    /// How long a string is drawn.
    double stringWidth() const;
    double bodyWidth() const;
    /// The body, the strings and the play area: back to front.
    std::array<DisplayObject*, 3> instrument() const;

    /// Mirrors both layers, or not, as the hand setting is now.
    void reconfigPosition();
    /// Opens the editor of the play area, on top of the bow's layer.
    void zooms(PopupStack& popups, Action onClosed);

private:
    void light(std::optional<std::size_t> oldSector, std::size_t sector);

    Group& m_midGroup;
    Group& m_bowGroup;
    ApplicationSettings& m_settings;
    Options m_options;
    SnowEffect& m_snow;
    ViolinBody& m_body;
    Group& m_stringGroup;
    ViolinArcher& m_bow;
    StringFan& m_fan;
    StringLines m_lines;
    std::array<ViolinString*, violinStringCount> m_strings{};
};

} // namespace virelle
