#pragma once

#include "core/settings/SettingValues.h"
#include "screens/SceneParams.h"
#include "support/Player.h"

namespace virelle::test {

/// Starts the play-with-notes scene that suits the screen, its tutorial seen already.
Player::Launch notesMode(ScreenInfo screen = ScreenInfo::phone(), PlayParams params = {},
                         std::function<void(SettingValues&)> settings = {});

/// The middles of the note buttons that are lit, by the guide or by a finger.
std::vector<Point> litNotes(const Player& player);

/// A learner who knows nothing of the song: presses whatever is lit, lets go and looks again, until
/// a popup opens. Answers the keys that these presses sounded, and uses up the player's log.
std::vector<int> followGuide(Player& player);

} // namespace virelle::test
