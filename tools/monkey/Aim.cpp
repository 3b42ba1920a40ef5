#include "monkey/Aim.h"

#include "engine/Runtime.h"
#include "engine/display/Group.h"
#include "engine/graphics/DisplayList.h"
#include "engine/scene/SceneAdapter.h"
#include "monkey/Chance.h"
#include "support/Player.h"
#include "ui/Ui.h"

namespace virelle::test {

namespace {

std::vector<SeenObject> objectsInFront(const Player& player) {
    const DisplayObject* front = player.services().ui.showPopup.top();
    if (!front && scenes().overlay())
        front = &scenes().overlay()->view();
    if (!front)
        return player.look().objects;
    DisplayList list;
    front->record(list, {.transform = front->parent()->transformToContent()});
    return objectsSeenIn(list, runtime().contentSize());
}

/// A score or a time is the same thing to tap whatever it reads.
std::string withoutDigits(std::string label) {
    std::erase_if(label, [](char character) { return character >= '0' && character <= '9'; });
    return label;
}

} // namespace

std::string currentPlace(const Player& player) {
    if (const auto popups = player.services().ui.showPopup.classNames(); !popups.empty())
        return popups.back();
    return scenes().sceneNameOf(SceneAdapter::Role::Overlay).value_or(scenes().currentSceneName());
}

std::optional<Aim::Target> Aim::choose() {
    m_lastChoice = nullptr;
    std::map<std::string, std::vector<Target>> kinds;
    for (const SeenObject& object : objectsInFront(m_player))
        kinds[withoutDigits(object.label)].push_back({object.label, object.shownBox.center()});
    if (kinds.empty())
        return std::nullopt;

    m_lastPlace = currentPlace(m_player);
    ++m_choicesMadeIn[m_lastPlace];
    auto& known = m_experience[m_lastPlace];
    std::vector<double> appeals;
    for (const auto& [kind, targets] : kinds)
        appeals.push_back(appealOf(known[kind]));
    const auto& [kind, targets] = *std::next(kinds.begin(), m_chance.weighted(appeals));
    m_lastChoice = &known[kind];
    ++m_lastChoice->tries;
    return m_chance.anyOf(targets);
}

void Aim::learnOutcome() {
    if (const std::string place = currentPlace(m_player); m_lastChoice && place != m_lastPlace)
        m_lastChoice->ledTo = place;
}

double Aim::appealOf(const Experience& experience) {
    constexpr double choicesToKnowAPlace = 20;
    const double novelty = 1.0 / ((1 + experience.tries) * (1 + experience.tries));
    if (!experience.ledTo)
        return novelty;
    return novelty + 1 / (1 + m_choicesMadeIn[*experience.ledTo] / choicesToKnowAPlace);
}

} // namespace virelle::test
