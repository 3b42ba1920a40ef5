#pragma once

#include "screens/notes/tutorial/TutorialPage.h"

namespace virelle {

/// The second page of the tutorial: the four looks of a note while a song is guided.
class TutorialPlayNote2 : public TutorialPage {
public:
    explicit TutorialPlayNote2(Ui& ui);

private:
    struct Example {
        const char* picture;
        const char* caption;
        Color nameColor = Color::white();
    };

    void addExamples();
    /// Answers the button, in the place from 0 to 3 of the string.
    static Sprite& addExample(Group& string, int place, const Example& example);
};

} // namespace virelle
