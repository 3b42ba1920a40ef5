/*
 * Tests when a text field shows its placeholder and which phases of input it reports. The fixture
 * sets a placeholder, records the phase of each input event and clicks the field, so the tests
 * start with the field focused. Text and keys are then fed to the runtime as if typed, while
 * setText changes the text from code.
 */
#include "ui/text/TextField.h"

#include "engine/display/Text.h"
#include "engine/input/Keyboard.h"
#include "ui/WidgetFixture.h"

namespace virelle::test {
namespace {

using Phase = TextField::UserInput::Phase;

class TextFieldTest : public WidgetFixture {
protected:
    TextFieldTest() {
        field.setPlaceHolder({.text = "Search for songs", .color = Color::grey(0.8)});
        field.userInput.connect(*this, [this](const TextField::UserInput& input) {
            phases.push_back(input.phase);
            EXPECT_EQ(input.target, &field.field());
        });
        // The click starts the input, so Began is already the first entry in phases when a test
        // body runs.
        click(middle);
    }

    bool placeholderShows() const { return field.placeholder()->isVisible; }
    static void key(Key key) { runtime().feedKey({.key = key}); }

    TextField& field = stage().add<TextField>({.x = 640, .y = 360, .width = 400, .height = 100});
    std::vector<Phase> phases;
};

TEST_F(TextFieldTest, ThePlaceholderShowsWhileTheFieldHoldsOnlyBlanks) {
    runtime().feedText("  ");
    EXPECT_TRUE(placeholderShows());
    runtime().feedText("a");
    EXPECT_FALSE(placeholderShows());
    // Three presses remove the "a" and both blanks. With the two texts fed before, that makes the
    // five Editing phases expected below.
    for (int count = 0; count < 3; ++count)
        key(Key::Backspace);
    EXPECT_TRUE(placeholderShows());
    key(Key::Enter);
    EXPECT_THAT(phases, ElementsAre(Phase::Began, Phase::Editing, Phase::Editing, Phase::Editing,
                                    Phase::Editing, Phase::Editing, Phase::Submitted));
}

TEST_F(TextFieldTest, TextSetInCodeShowsUnderThePlaceholderUntilTheNextEvent) {
    field.setText("Ode");
    // setText does not update the placeholder, so it still shows over "Ode" until typed text
    // arrives. The typed text is added at the end.
    EXPECT_TRUE(placeholderShows());
    runtime().feedText(" to joy");
    EXPECT_FALSE(placeholderShows());
    EXPECT_EQ(field.getText(), "Ode to joy");
    field.setText("");
    // Emptying the text in code leaves the placeholder as it was; losing the focus raises Ended,
    // and that brings it back.
    field.field().blur();
    EXPECT_TRUE(placeholderShows());
    EXPECT_EQ(phases.back(), Phase::Ended);
}

TEST_F(TextFieldTest, ALaterPlaceholderChangesOnlyItsText) {
    const double size = field.placeholder()->style().fontSize;
    // The fixture's constructor has already set a placeholder, so this second call may change the
    // text but neither font size nor colour.
    field.setPlaceHolder({.text = "Title", .fontSize = 40, .color = Color::rgb(255, 0, 0)});
    EXPECT_EQ(field.placeholder()->text(), "Title");
    EXPECT_EQ(field.placeholder()->style().fontSize, size);
    EXPECT_EQ(field.placeholder()->color, Color::grey(0.8));
}

} // namespace
} // namespace virelle::test
