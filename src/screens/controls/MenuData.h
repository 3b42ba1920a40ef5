#pragma once

#include "core/language/StringKey.h"
#include "engine/graphics/Color.h"

#include <string>
#include <vector>

namespace virelle {

enum class PlayMode { Fun, Chords, Notes };

enum class MenuAction {
    // The control panel does these itself.
    GoBackToSelectMode,
    EnterDailyChallenge,
    RateNReviewApp,
    SendFeedback,
    LikeFacebook,
    JoinTester,
    // Every play scene answers these alike.
    RecordNewSong,
    ConnectCommunity,
    OpenCredit,
    OpenSetting,
    // These belong to one mode or two.
    CustomGuideline,
    SetAssistantVisibility,
    SelectChord,
    ResetToFreeMode,
    SelectKeySignature,
    ZoomContentView,
};

struct MenuItem {
    /// An atlas frame, or else a loose image.
    std::string icon;
    std::string imageIcon;
    /// Of a featured item's disc.
    Color buttonColor;
    StringKey label;
    MenuAction action;
    bool willResumeGameplay = false;
};

/// The rows of the control panel in one play mode.
struct MenuData {
    std::vector<MenuItem> featured;
    std::vector<MenuItem> general;

    static MenuData getData(PlayMode mode);
};

} // namespace virelle
