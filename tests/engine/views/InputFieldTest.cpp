/*
 * Types into a field through the runtime, as a player would, and checks its text, caret and
 * events. The fixture writes the field's four signals into one list, so a test sees their order as
 * well as the text after each edit. Text and keys reach the field only while it has the focus, by
 * a click or by focus().
 */
#include "engine/views/InputField.h"

#include "engine/Runtime.h"
#include "support/Gestures.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

class InputFieldTest : public testing::Test {
protected:
    InputFieldTest() {
        m_field.began.connect(m_field, [this] { m_events.push_back("began"); });
        m_field.editing.connect(m_field, [this](const auto& text) { m_events.push_back(text); });
        m_field.submitted.connect(m_field, [this] { m_events.push_back("submitted"); });
        m_field.ended.connect(m_field, [this] { m_events.push_back("ended"); });
    }

    static bool press(Key key) { return runtime().feedKey({.key = key}); }

    Runtime m_runtime{{}};
    // Placed by its centre, so it covers 0 to 200 across and 0 to 40 down.
    InputField& m_field = stage().add<InputField>({.x = 100, .y = 20, .width = 200, .height = 40});
    std::vector<std::string> m_events;
};

TEST_F(InputFieldTest, EditsWholeCharactersAtTheCaret) {
    runtime().feedText("unheard");
    click({100, 20});
    runtime().feedText("né中\n");
    // The caret goes before 中, so Backspace takes the whole é, though it is two bytes. The first
    // Delete then takes 中; the second finds nothing behind the caret and reports no edit.
    press(Key::Left);
    press(Key::Backspace);
    runtime().feedText("o");
    press(Key::Delete);
    press(Key::Delete);
    press(Key::Enter);
    // The field leaves this key unhandled, so it stays free for others.
    EXPECT_FALSE(press(Key::Back));
    m_field.blur();
    EXPECT_THAT(m_events,
                testing::ElementsAre("began", "né中", "n中", "no中", "no", "submitted", "ended"));
}

TEST_F(InputFieldTest, TheSelectAllKeyMarksTheWholeTextForTheNextEdit) {
    m_field.setText("New song 20261229_1");
    m_field.focus();
    press(Key::SelectAll);
    runtime().feedText("Air");
    EXPECT_EQ(m_field.text(), "Air");

    press(Key::SelectAll);
    // An arrow drops the selection and puts the caret at its end on that side: Left gives "An "
    // before "Air", and Right lets Backspace take only the last letter.
    press(Key::Left);
    runtime().feedText("An ");
    EXPECT_EQ(m_field.text(), "An Air");
    press(Key::SelectAll);
    press(Key::Right);
    press(Key::Backspace);
    EXPECT_EQ(m_field.text(), "An Ai");
    press(Key::SelectAll);
    press(Key::Delete);
    EXPECT_EQ(m_field.text(), "");

    m_field.setText("été");
    // Offsets count bytes: é takes 0 and 1, t takes 2, é takes 3 and 4. The start at 1 lies inside
    // the first é, so it moves to 0 and "ét" is replaced.
    m_field.setSelection(1, 3);
    runtime().feedText("x");
    EXPECT_EQ(m_field.text(), "xé") << "a range never splits a character";
    press(Key::SelectAll);
    keyboard().focus()->setComposition("zh");
    runtime().feedText("中");
    EXPECT_EQ(m_field.text(), "中");
}

TEST_F(InputFieldTest, ACompositionIsNoTextUntilItIsCommitted) {
    m_field.focus();
    keyboard().focus()->setComposition("zhong");
    EXPECT_EQ(m_field.text(), "");
    runtime().feedText("中");
    EXPECT_EQ(m_field.text(), "中");
}

TEST_F(InputFieldTest, KeepsTheCaretOfALongTextInSight) {
    m_field.focus();
    runtime().feedText(std::string(80, 'w'));
    // The bounds are measured from the field's left edge, so 200 is its right end.
    EXPECT_NEAR(keyboard().focus()->caretBounds().right, 200, 3);
    press(Key::Home);
    EXPECT_NEAR(keyboard().focus()->caretBounds().left, 0, 3);
}

TEST_F(InputFieldTest, AHiddenFieldGivesUpTheKeyboard) {
    m_field.focus();
    m_field.isVisible = false;
    runtime().feedText("a");
    EXPECT_THAT(m_events, testing::ElementsAre("began", "ended"));
}

} // namespace
} // namespace virelle::test
