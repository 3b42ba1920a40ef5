#pragma once

#include "ui/popup/Popup.h"

namespace virelle {

class Sprite;

/// What the pages of the play-with-notes tutorial share: a card that only its button closes.
class TutorialPage : public Popup {
public:
    bool onKeyEvent() final { return true; }

protected:
    // In mdp.
    static constexpr Size frameSize{500, 310};
    static constexpr Size buttonSize{120, 40};
    static constexpr double margin = 20;

    explicit TutorialPage(Ui& ui);

    /// On the bottom margin, that many mdp right of the middle.
    void addButton(const std::string& label, double centerX, Action onPress);
    /// At a place in mdp.
    static Sprite& addPicture(Group& parent, const std::string& name, Point place,
                              double factor = 1);
};

} // namespace virelle
