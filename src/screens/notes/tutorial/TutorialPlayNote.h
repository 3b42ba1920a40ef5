#pragma once

#include "screens/notes/tutorial/TutorialPage.h"

namespace virelle {

/// The first page of the tutorial: how to hold the device. It leads on to the second.
class TutorialPlayNote : public TutorialPage {
public:
    explicit TutorialPlayNote(Ui& ui);

private:
    /// A numbered disc, around whose origin the step is drawn.
    Group& addStep(int number, double centerX);
    void addPictures();
    void addLine(const std::string& text, Font font, Color color, double centerY);
};

} // namespace virelle
