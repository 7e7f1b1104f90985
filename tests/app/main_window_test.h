// The fixture of the main-window suites, the same on both backends: the real Form1 created as
// the program creates it, with "," as the decimal mark unless a test says otherwise, and the
// settings file in a directory of its own. Input goes to the window as the toolkit delivers
// a user's, and each call returns once it is handled. One implementation a backend:
// qt/main_window_test.cpp and win32/main_window_test.cpp.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Unit1.h"
#include "tests/support/gui_test.h"
#include "tests/support/profile_directory.h"
#include "tests/support/scoped_decimal_mark.h"

class MainWindowTest : public GuiTest {
public:
    // The keys the suites press, by what they are on every keyboard.
    enum class Key { Tab, Return, Escape, Space, Delete, Left, Right, Up, Down };

    // Shows Form1 and waits until it is the active window with the focus in a control.
    void ShowMainWindow();
    // Replaces each field's text by typing it.
    void TypeEntries(const std::string& outer, const std::string& inner,
                     const std::string& thickness);
    // Clicks "Расчет".
    void Calculate();

    // A key pressed on the focused control, Shift held meanwhile when `shifted`.
    void Press(Key key, bool shifted = false);
    // Characters typed into the focused control.
    void TypeText(std::string_view text);
    // A left click at the middle of a control.
    void ClickOn(TObject* control);
    void Focus(TObject* control);
    // The control of Form1 with the focus, null when none has it.
    TObject* Focused() const;
    std::string SelectedText(TEdit* field) const;
    // The caret put before the character at `position`, nothing selected.
    void SetCaret(TEdit* field, int position);
    // What the field's own undo (Ctrl+Z, the context menu) does.
    void Undo(TEdit* field);

    std::string ResultLine() const { return Form1->Label4->Caption(); }
    bool ResultShown() const { return Form1->Label4->Visible(); }
    // Whether Form1 shows on the screen.
    bool MainWindowShown() const;
    // The result line's left edge in the window's client area.
    int ResultLineLeft() const;

    const ScopedProfileDirectory& Profile() const { return profile_; }

protected:
    void SetUp() override;
    void TearDown() override;

private:
    ScopedDecimalMark mark_{','};
    ScopedProfileDirectory profile_;
};

// A way of closing the main window, taken from its message loop.
struct ClosePath {
    const char* name;
    std::function<void(MainWindowTest&)> close;
};
// The ways of this backend's toolkit alone: its window manager's, its system menu's.
std::vector<ClosePath> ToolkitClosePaths();
