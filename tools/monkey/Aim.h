#pragma once

#include "engine/graphics/Geometry.h"

#include <map>
#include <optional>
#include <string>

namespace virelle::test {

class Chance;
class Player;

/// The topmost popup, else the overlay, else the scene.
std::string currentPlace(const Player& player);

/// Chooses what to touch next. It is curious: it prefers what it has not tried in this place yet,
/// and what led to a place where it has seldom been.
class Aim {
public:
    struct Target {
        std::string label;
        Point position;
    };

    Aim(Player& player, Chance& chance) : m_player(player), m_chance(chance) {}

    /// An image or a text of the topmost popup, or of the screen when none is open.
    std::optional<Target> choose();
    /// To be called once the app has had time to answer a tap on the last choice.
    void learnOutcome();

private:
    struct Experience {
        int tries = 0;
        std::optional<std::string> ledTo;
    };

    double appealOf(const Experience& experience);

    Player& m_player;
    Chance& m_chance;
    /// By place, then by label.
    std::map<std::string, std::map<std::string, Experience>> m_experience;
    std::map<std::string, int> m_choicesMadeIn;
    std::string m_lastPlace;
    Experience* m_lastChoice = nullptr;
};

} // namespace virelle::test
