#pragma once

#include "core/language/StringKey.h"
#include "engine/graphics/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace virelle {

/// The play mode whose entries a drawer lists.
enum class DrawerMode { Fun, Chords, Notes };

/// What choosing an entry does: one of the drawer's own operations, or an event for its host.
enum class DrawerCommand {
    // Events for the host.
    Home,
    Record,
    Zooms,
    Assistant,
    SelectChords,
    FreePlay,
    Zoom,
    Scales,
    // The drawer's own operations.
    ShowDailyChallengeReward,
    ShareSong,
    OpenSettings,
    RateNReview,
    SendFeedback,
    LikeFacebook,
    JoinTester,
    OpenCredit,
    ExitApp,
};

/// One row of the drawer below the user header.
struct DrawerEntry {
    DrawerCommand command;
    StringKey label;
    /// An atlas frame.
    std::string icon;
    std::optional<Color> iconFillColor;
    /// "top" or "bottom" draws a separator there; with "gradient" in it, a soft shadow.
    std::string line;
    /// When set, the drawer tells its host "closeMenu" as soon as it has slid shut, before the
    /// entry acts; otherwise what the entry opens reports the close later, if at all.
    bool playOnTouch = false;

    /// Whether choosing it dispatches an event rather than running an operation.
    bool dispatchToScene() const { return command < DrawerCommand::ShowDailyChallengeReward; }
};

/// The entries of a drawer in row order: the way home, those of the mode, and those of the app.
std::vector<DrawerEntry> drawerEntries(DrawerMode mode);

} // namespace virelle
