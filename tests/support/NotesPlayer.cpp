/*
 * Starts the play-with-notes scene and plays it by following the lit notes. Each round of
 * followGuide waits for a single light, presses it, reads the sounded key from the player's log
 * and lets go.
 */
#include "support/NotesPlayer.h"

#include "core/SceneNames.h"

#include <algorithm>

namespace virelle::test {

Player::Launch notesMode(ScreenInfo screen, PlayParams params,
                         std::function<void(SettingValues&)> settings) {
    const bool isTablet = screen.diagonalInches >= 6.5;
    return {.scene = isTablet ? sceneNames::playWithNotesTablet : sceneNames::playWithNotes,
            .params = std::move(params),
            .screen = screen,
            .settings = [settings = std::move(settings)](SettingValues& values) {
                // Set before the caller's function runs, so that a test can still ask for the
                // tutorial.
                values.showTutorialPlayNote = true;
                if (settings)
                    settings(values);
            }};
}

std::vector<Point> litNotes(const Player& player) {
    std::vector<Point> places;
    for (const SeenObject& object : player.look().objects) {
        if (object.label.starts_with("note_activer"))
            places.push_back(object.box.center());
    }
    return places;
}

std::vector<int> followGuide(Player& player) {
    // A bound on the loop: after 2000 presses the keys are returned even if no popup has opened.
    constexpr std::size_t longestSong = 2000;
    std::vector<int> keys;
    while (keys.size() < longestSong) {
        player.waitUntil(
            [&] { return litNotes(player).size() == 1 || !player.topPopup().empty(); });
        if (!player.topPopup().empty())
            break;
        // Empties the log, so that the first "noteOn" read below belongs to this press. If the
        // press sounds nothing, at(0) throws.
        player.log();
        player.press(litNotes(player).front());
        keys.push_back(player.log("noteOn").at(0).key.value());
        player.release();
    }
    return keys;
}

} // namespace virelle::test
