// Entry fields, buttons and labels: change events, selection on entry, keys, auto-size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <functional>
#include <string>

#include "tests/support/gui_test.h"
#include "tests/support/row_name.h"
#include "tests/widgets/test_window.h"

namespace {

// Each test starts with a shown, active TestWindow, so focus and key events behave as in a focused
// window.
class ControlsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        window_ = std::make_unique<TestWindow>();
        window_->show();
        window_->activateWindow();
        // If the window never becomes active, the fatal assertion in SetUp skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    void TearDown() override {
        // The window is destroyed before the base TearDown destroys the application object.
        window_.reset();
        GuiTest::TearDown();
    }
    TestWindow& Window() { return *window_; }

private:
    std::unique_ptr<TestWindow> window_;
};

// A table row: change is applied to a focused edit holding 12, events is how many times OnChange
// must run, and text is the expected text afterwards.
struct EditChange {
    const char* name;
    std::function<void(TEdit&)> change;
    int events;
    std::string text;
};

class EditChangeTest : public ControlsTest, public ::testing::WithParamInterface<EditChange> {};

TEST_P(EditChangeTest, OnChangeRunsOnceForEveryRealChange) {
    TEdit& edit = *Window().edit1;
    // The starting text is set before OnChange is attached, so it counts no event.
    edit.SetText("12");
    edit.setFocus();
    int events = 0;
    // Each change must name this edit as the sender.
    edit.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &edit);
        ++events;
    };
    GetParam().change(edit);
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(edit.Text(), GetParam().text);
}

// The rows show that only real changes count: setting the text to 125 counts 1, and setting the
// same text 12 again counts 0.
INSTANTIATE_TEST_SUITE_P(
    Changes, EditChangeTest,
    ::testing::Values(EditChange{"set_other_text", [](TEdit& e) { e.SetText("125"); }, 1, "125"},
                      EditChange{"set_same_text", [](TEdit& e) { e.SetText("12"); }, 0, "12"},
                      EditChange{"type_two_characters",
                                 [](TEdit& e) {
                                     // end(false) puts the cursor after 12 without selecting; each
                                     // typed character is one change, 2 in all, giving 1234.
                                     e.end(false);
                                     QTest::keyClicks(&e, "34");
                                 },
                                 2, "1234"},
                      EditChange{"select_all_and_delete",
                                 [](TEdit& e) {
                                     // Deleting the selected text is one change, leaving the field
                                     // empty.
                                     e.selectAll();
                                     QTest::keyClick(&e, Qt::Key_Delete);
                                 },
                                 1, ""},
                      EditChange{"cut_and_paste",
                                 [](TEdit& e) {
                                     // Cut empties the field and Paste puts 12 back: two changes,
                                     // though the text ends as it began.
                                     e.selectAll();
                                     QTest::keySequence(&e, QKeySequence::Cut);
                                     QTest::keySequence(&e, QKeySequence::Paste);
                                 },
                                 2, "12"},
                      EditChange{"undo_typing",
                                 [](TEdit& e) {
                                     // Typing 5 and undoing it are two changes, ending at 12
                                     // again.
                                     e.end(false);
                                     QTest::keyClick(&e, Qt::Key_5);
                                     QTest::keySequence(&e, QKeySequence::Undo);
                                 },
                                 2, "12"}),
    RowName);

struct CommandKey {
    const char* name;
    // An int rather than a Qt::Key, so a row can hold a code that is cast to Qt::Key only when
    // sent.
    int key;
    const char* text;  // the character the keyboard gives for the key
    Qt::KeyboardModifiers modifiers;
};

class CommandKeyTest : public ControlsTest, public ::testing::WithParamInterface<CommandKey> {};

TEST_P(CommandKeyTest, TypesNothingIntoTheField) {
    TEdit& edit = *Window().edit1;
    edit.SetText("0.5");
    edit.setFocus();
    edit.end(false);
    int events = 0;
    edit.OnChange = [&](TObject*) { ++events; };
    // Every row pairs a key with a modifier that makes it a command. The field must keep 0.5 and
    // run no change event, although text is what the key would type.
    QTest::sendKeyEvent(QTest::Click, &edit, static_cast<Qt::Key>(GetParam().key),
                        QString::fromUtf8(GetParam().text), GetParam().modifiers);
    EXPECT_EQ(edit.Text(), "0.5");
    EXPECT_EQ(events, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CommandKeyTest,
    ::testing::Values(
        CommandKey{"alt_cyrillic_letter", 0x0440, "р", Qt::AltModifier},
        CommandKey{"alt_digit", Qt::Key_7, "7", Qt::AltModifier},
        CommandKey{"alt_shift_letter", Qt::Key_P, "P", Qt::AltModifier | Qt::ShiftModifier},
        CommandKey{"ctrl_cyrillic_letter", 0x0440, "р", Qt::ControlModifier},
        CommandKey{"ctrl_alt_letter", Qt::Key_E, "e", Qt::ControlModifier | Qt::AltModifier},
        CommandKey{"meta_letter", Qt::Key_A, "a", Qt::MetaModifier}),
    RowName);

// With no modifier or with Shift alone, the same kind of event does type: р, then E.
TEST_F(ControlsTest, PlainAndShiftedKeysStillType) {
    TEdit& edit = *Window().edit1;
    edit.SetText("");
    edit.setFocus();
    QTest::sendKeyEvent(QTest::Click, &edit, static_cast<Qt::Key>(0x0440), QStringLiteral("р"),
                        Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_E, QStringLiteral("E"), Qt::ShiftModifier);
    EXPECT_EQ(edit.Text(), "рE");
}

TEST_F(ControlsTest, EnteringAFieldByKeyboardSelectsItsTextAndByClickDoesNot) {
    Window().edit2->SetText("76");
    Window().edit1->setFocus();
    // keyClick goes to the focused widget. Tab moves from edit1 to edit2, and entering by Tab
    // selects all of 76.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Window().edit2);
    EXPECT_EQ(Window().edit2->selectedText(), "76");

    // Leaving by Tab drops the selection.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(Window().edit2->hasSelectedText()) << "selection kept after leaving";

    // A click at (5, 10) inside edit2 focuses it without selecting anything.
    QTest::mouseClick(Window().edit2, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(QApplication::focusWidget(), Window().edit2);
    EXPECT_FALSE(Window().edit2->hasSelectedText());
}

struct ButtonKey {
    const char* name;
    Qt::Key key;
    int clicks;
};

class ButtonKeyTest : public ControlsTest, public ::testing::WithParamInterface<ButtonKey> {};

// Only keys whose row expects one click may run OnClick.
TEST_P(ButtonKeyTest, OnlySpaceAndEnterPressTheFocusedButton) {
    int clicks = 0;
    Window().button1->OnClick = [&](TObject*) { ++clicks; };
    Window().button1->setFocus();
    QTest::keyClick(Window().button1, GetParam().key);
    EXPECT_EQ(clicks, GetParam().clicks);
}

// Space, Return and keypad Enter each press the button once; Escape does not.
INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest,
                         ::testing::Values(ButtonKey{"space", Qt::Key_Space, 1},
                                           ButtonKey{"return", Qt::Key_Return, 1},
                                           ButtonKey{"keypad_enter", Qt::Key_Enter, 1},
                                           ButtonKey{"escape", Qt::Key_Escape, 0}),
                         RowName);

TEST_F(ControlsTest, EnterInAnEntryFieldPressesNoButton) {
    int clicks = 0;
    Window().button1->OnClick = [&](TObject*) { ++clicks; };
    Window().button2->OnClick = [&](TObject*) { ++clicks; };
    Window().edit1->setFocus();
    // Both buttons count into the same clicks, so any button pressed from the edit would show.
    QTest::keyClick(Window().edit1, Qt::Key_Return);
    QTest::keyClick(Window().edit1, Qt::Key_Enter);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ControlsTest, ArrowKeysOnAButtonMoveAlongTheTabOrder) {
    struct Move {
        QWidget* from;
        Qt::Key key;
        QWidget* to;
    };
    const TestWindow& w = Window();
    // Right and Down move to the next control in tab order, Left and Up to the previous one; from
    // button2, the last, Right wraps to edit1.
    const Move moves[] = {
        {w.button1, Qt::Key_Right, w.button2}, {w.button1, Qt::Key_Down, w.button2},
        {w.button1, Qt::Key_Left, w.edit2},    {w.button1, Qt::Key_Up, w.edit2},
        {w.button2, Qt::Key_Right, w.edit1},  // wraps to the first
    };
    for (const Move& move : moves) {
        // The trace names the widget and the key's number, so a failing move can be identified.
        SCOPED_TRACE(move.from->objectName().toStdString() + " key " + std::to_string(move.key));
        move.from->setFocus();
        QTest::keyClick(move.from, move.key);
        EXPECT_EQ(QApplication::focusWidget(), move.to);
    }
}

TEST_F(ControlsTest, LabelGrowsToItsTextWithTheLeftEdgeFixed) {
    TLabel& label = *Window().label;
    const std::string text = "Остаток материала 7,85000021009744E16 метр";
    label.SetCaption(text);
    // The label keeps its position at (16, 104). Its width covers the text's advance in its own
    // font, and a height under two lines shows the text did not wrap.
    EXPECT_EQ(label.pos(), QPoint(16, 104));
    EXPECT_GE(label.width(), label.fontMetrics().horizontalAdvance(QString::fromStdString(text)));
    EXPECT_LT(label.height(), 2 * label.fontMetrics().height()) << "wrapped";
    EXPECT_EQ(label.Caption(), text);
}

TEST_F(ControlsTest, LabelVisibilityIsItsOwnWhileTheWindowIsHidden) {
    TLabel& label = *Window().label;
    Window().hide();
    // Visible reports the label's own flag, not whether it is on screen, so it stays true while
    // the window is hidden.
    EXPECT_TRUE(label.Visible());
    label.SetVisible(false);
    Window().show();
    // Hidden while the window was hidden, the label stays hidden when the window is shown again.
    EXPECT_FALSE(label.Visible());
    EXPECT_FALSE(label.isVisible());
}

}  // namespace
