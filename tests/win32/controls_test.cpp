// The Win32 controls: change events, the keys each control takes itself, selection on entry by
// the keyboard, and the label's size, visibility and the control it names.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/row_name.h"
#include "tests/win32/test_window.h"

namespace {

// A change made to a field holding "12": how many OnChange events it fires, the text after.
struct TextChange {
    const char* name;
    // The field's expected text after the change.
    std::string after;
    // Expected number of OnChange calls, each with the field as sender.
    int changes;
    // Applies the change to the field.
    std::function<void(TEdit&)> change;
};

class TextChangeTest : public ControlsTest, public ::testing::WithParamInterface<TextChange> {};

TEST_P(TextChangeTest, FiresOnChangeOncePerRealChange) {
    TestWindow window;
    // Set before the handler is attached, so the starting text is not counted.
    window.edit1->SetText("12");
    std::vector<TObject*> senders;
    window.edit1->OnChange = [&](TObject* sender) { senders.push_back(sender); };
    GetParam().change(*window.edit1);
    // A vector of that many copies of edit1: the right number of calls, all with edit1 as sender.
    EXPECT_EQ(senders, std::vector<TObject*>(GetParam().changes, window.edit1));
    EXPECT_EQ(window.edit1->Text(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TextChangeTest,
    ::testing::Values(TextChange{"set_other_text", "125", 1, [](TEdit& e) { e.SetText("125"); }},
                      TextChange{"set_same_text", "12", 0, [](TEdit& e) { e.SetText("12"); }},
                      TextChange{"set_cyrillic_text", "рулон", 1,
                                 [](TEdit& e) { e.SetText("рулон"); }},
                      TextChange{"typed_character", "123", 1,
                                 [](TEdit& e) {
                                     // Caret after "12", so the typed 3 gives "123".
                                     SendMessageW(e.Handle(), EM_SETSEL, 2, 2);
                                     // The lParam of 1 is a repeat count of one, a single
                                     // keystroke.
                                     SendMessageW(e.Handle(), WM_CHAR, L'3', 1);
                                 }},
                      // The field's own text written again changes nothing.
                      TextChange{"same_text_by_the_system", "12", 0,
                                 [](TEdit& e) { SetWindowTextW(e.Handle(), L"12"); }}),
    RowName);

struct CtrlCharacter {
    const char* name;
    // The character Ctrl with a key produces: 1 for A, 3 for C, 22 for V, 24 for X, 26 for Z, 0x11
    // for Q, 5 for E, and 0x7F for Backspace.
    wchar_t character;
    bool edit;    // reaches an entry field
    bool button;  // reaches a button
};

class CtrlCharacterTest : public ControlsTest,
                          public ::testing::WithParamInterface<CtrlCharacter> {};

TEST_P(CtrlCharacterTest, OnlyTheFieldsEditingCommandsReachIt) {
    TestWindow window;
    // TypesWithCtrl says whether the control keeps that character for itself.
    EXPECT_EQ(window.edit1->TypesWithCtrl(GetParam().character), GetParam().edit);
    EXPECT_EQ(window.button1->TypesWithCtrl(GetParam().character), GetParam().button);
}

// Buttons take every listed character, but fields take only select all, copy, paste, cut and undo.
INSTANTIATE_TEST_SUITE_P(Characters, CtrlCharacterTest,
                         ::testing::Values(CtrlCharacter{"select_all", 1, true, true},
                                           CtrlCharacter{"copy", 3, true, true},
                                           CtrlCharacter{"paste", 22, true, true},
                                           CtrlCharacter{"cut", 24, true, true},
                                           CtrlCharacter{"undo", 26, true, true},
                                           CtrlCharacter{"ctrl_q", 0x11, false, true},
                                           CtrlCharacter{"ctrl_backspace", 0x7F, false, true},
                                           CtrlCharacter{"ctrl_e", 5, false, true}),
                         RowName);

struct ButtonKey {
    const char* name;
    // Virtual-key code passed to button1's KeyDown.
    UINT key;
    // Whether KeyDown reports the key as handled.
    bool taken;
    int clicks;
    TControl* (*focusAfter)(TestWindow&);  // from button1
};

class ButtonKeyTest : public ControlsTest, public ::testing::WithParamInterface<ButtonKey> {};

TEST_P(ButtonKeyTest, EnterPressesAndTheArrowsMoveAlongTheTabOrder) {
    TestWindow window;
    // Focus changes are checked on a shown, active window.
    ShowActive(window);
    int clicks = 0;
    window.button1->OnClick = [&](TObject*) { ++clicks; };
    SetFocus(window.button1->Handle());
    // KeyDown is called directly rather than through the message queue, so its return value can be
    // checked.
    EXPECT_EQ(window.button1->KeyDown(GetParam().key), GetParam().taken);
    EXPECT_EQ(clicks, GetParam().clicks);
    // Right and Down go to the next tab stop, button2; Left and Up go to the previous one, edit2;
    // Enter clicks and keeps the focus.
    EXPECT_EQ(GetFocus(), GetParam().focusAfter(window)->Handle());
}

TControl* Edit2(TestWindow& w) { return w.edit2; }
TControl* Button1(TestWindow& w) { return w.button1; }
TControl* Button2(TestWindow& w) { return w.button2; }

// Space and Escape are left to the system, so KeyDown returns false and nothing is clicked.
INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest,
                         ::testing::Values(ButtonKey{"enter", VK_RETURN, true, 1, Button1},
                                           ButtonKey{"right", VK_RIGHT, true, 0, Button2},
                                           ButtonKey{"down", VK_DOWN, true, 0, Button2},
                                           ButtonKey{"left", VK_LEFT, true, 0, Edit2},
                                           ButtonKey{"up", VK_UP, true, 0, Edit2},
                                           // The system button presses itself on Space's release.
                                           ButtonKey{"space", VK_SPACE, false, 0, Button1},
                                           ButtonKey{"escape", VK_ESCAPE, false, 0, Button1}),
                         RowName);

TEST_F(ControlsTest, ArrowOnTheLastButtonWrapsToTheFirstField) {
    TestWindow window;
    ShowActive(window);
    SetFocus(window.button2->Handle());
    // The tab order wraps, so edit1 comes after button2.
    EXPECT_TRUE(window.button2->KeyDown(VK_RIGHT));
    EXPECT_EQ(GetFocus(), window.edit1->Handle());
}

TEST_F(ControlsTest, AFieldTakesNoKeyOfItsOwnAndEnterInItPressesNoButton) {
    TestWindow window;
    ShowActive(window);
    int clicks = 0;
    window.button1->OnClick = [&](TObject*) { ++clicks; };
    window.button2->OnClick = [&](TObject*) { ++clicks; };
    SetFocus(window.edit1->Handle());
    for (const UINT key : {VK_RETURN, VK_ESCAPE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
        // Streams the key code, so the failure names the key.
        EXPECT_FALSE(window.edit1->KeyDown(key)) << key;
    }
    // The form takes Enter and Escape so that the system's dialog handling presses nothing.
    EXPECT_TRUE(FormTakes(window, window.edit1->Handle(), WM_KEYDOWN, VK_RETURN));
    EXPECT_TRUE(FormTakes(window, window.edit1->Handle(), WM_KEYDOWN, VK_ESCAPE));
    // The form does not take Left, so it stays with the field.
    EXPECT_FALSE(FormTakes(window, window.edit1->Handle(), WM_KEYDOWN, VK_LEFT));
    EXPECT_EQ(clicks, 0);
    // None of the keys moved the focus away from the field.
    EXPECT_EQ(GetFocus(), window.edit1->Handle());
}

TEST_F(ControlsTest, EnteringAFieldByTabSelectsItsWholeText) {
    TestWindow window;
    ShowActive(window);
    // Two characters, so a whole-text selection runs from 0 to 2.
    window.edit2->SetText("76");
    SetFocus(window.edit1->Handle());
    // Tab goes through the form's handling, which moves the focus to edit2.
    EXPECT_TRUE(FormTakes(window, window.edit1->Handle(), WM_KEYDOWN, VK_TAB));
    ASSERT_EQ(GetFocus(), window.edit2->Handle());
    // Starts as 1 and 0, so values that EM_GETSEL leaves unwritten fail the checks.
    DWORD start = 1, end = 0;
    SendMessageW(window.edit2->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 2u);
}

TEST_F(ControlsTest, LabelGrowsToItsTextWithTheLeftEdgeFixed) {
    TestWindow window;
    TLabel& label = *window.label;
    // A long result line with an exponent, wider than the designed label.
    const std::string text = "Остаток материала 7,85000021009744E16 метр";
    label.SetCaption(text);
    RECT rect{};
    GetWindowRect(label.Handle(), &rect);
    // Maps both corners from screen to window client coordinates, so the position compares with
    // the designed (16, 104).
    MapWindowPoints(HWND_DESKTOP, window.Handle(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 16);
    EXPECT_EQ(rect.top, 104);
    const std::wstring wide = L"Остаток материала 7,85000021009744E16 метр";
    HDC context = GetDC(label.Handle());
    // Measures the text in the label's own font from WM_GETFONT, to compare with the label's
    // width.
    const HGDIOBJ old = SelectObject(
        context, reinterpret_cast<HFONT>(SendMessageW(label.Handle(), WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(context, wide.c_str(), static_cast<int>(wide.size()), &extent);
    // Puts the earlier font back before the context is released.
    SelectObject(context, old);
    ReleaseDC(label.Handle(), context);
    EXPECT_GE(rect.right - rect.left, extent.cx) << "not grown to the text";
    // A height of 13 is one line; anything taller means the caption wrapped.
    EXPECT_EQ(rect.bottom - rect.top, 13) << "wrapped";
    EXPECT_EQ(label.Caption(), text);
}

TEST_F(ControlsTest, LabelVisibilityIsItsOwnWhileTheWindowIsHidden) {
    TestWindow window;
    TLabel& label = *window.label;
    EXPECT_TRUE(label.Visible());
    label.SetVisible(false);
    // Showing the window must not show a label that was hidden before.
    window.Show(SW_SHOWNORMAL);
    EXPECT_FALSE(label.Visible());
    EXPECT_FALSE(IsWindowVisible(label.Handle()));
    label.SetVisible(true);
    EXPECT_TRUE(IsWindowVisible(label.Handle()));
}

// A screen reader names a field after the label right before it in the tab order.
TEST_F(ControlsTest, ALabelStandsRightBeforeTheControlItNames) {
    TestWindow window;
    // NamedControl gives the label's FocusControl and is null for a field.
    window.label->FocusControl = window.edit2;
    EXPECT_EQ(window.label->NamedControl(), window.edit2);
    EXPECT_EQ(window.edit1->NamedControl(), nullptr);
    // SetTabOrder also places the label in the window order right before the control it names,
    // between edit1 and edit2.
    window.SetTabOrder({window.edit1, window.edit2, window.button1, window.button2});
    EXPECT_EQ(GetWindow(window.edit1->Handle(), GW_HWNDNEXT), window.label->Handle());
    EXPECT_EQ(GetWindow(window.label->Handle(), GW_HWNDNEXT), window.edit2->Handle());
    EXPECT_EQ(GetWindow(window.edit2->Handle(), GW_HWNDNEXT), window.button1->Handle());
}

}  // namespace
