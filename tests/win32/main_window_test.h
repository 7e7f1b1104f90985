// The fixture of the Win32 GUI suites: a fresh application object and the real Form1 created as
// the program creates it, message boxes answered at once and recorded, "," as the decimal mark,
// the settings file in a directory of its own. Input goes into the thread's own message queue
// and is handled by the application's own dispatch, so every step is over once Pump returns.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "tests/support/profile_directory.h"
#include "tests/support/scoped_decimal_mark.h"

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows Form1 as Run does and waits until it is active with the focus in a control.
    void ShowMainWindow();

    // Handles every message waiting.
    void Pump();
    // Handles messages until `done` holds; false when a deadline that no real run comes near
    // passed first.
    bool PumpUntil(const std::function<bool()>& done);

    // Keys pressed on the focused window, with the modifiers held meanwhile (VK_SHIFT,
    // VK_CONTROL, VK_MENU).
    void PressKey(unsigned key, std::initializer_list<unsigned> held = {});
    // Characters typed into the focused window.
    void Type(std::wstring_view text, std::initializer_list<unsigned> held = {});
    // A left click at the middle of a control.
    void Click(const TControl& control);
    // Replaces each field's text by typing it.
    void TypeEntries(const std::string& outer, const std::string& inner,
                     const std::string& thickness);
    // Clicks "Расчет".
    void Calculate();

    std::string ResultLine() const { return Form1->Label4->Caption(); }
    bool ResultShown() const { return Form1->Label4->Visible(); }
    HWND Focused() const { return GetFocus(); }

    // The message boxes shown so far, in order.
    const std::vector<MessageBoxRequest>& Boxes() const { return boxes_; }

    // Runs `step` from Application->Run's loop, in the order given, once the loop runs.
    void OnceTheLoopRuns(std::function<void()> step);
    // Application->Run(showCommand), ended and failed should it still run after the deadline.
    void RunWithDeadline(int showCommand);

    const ScopedProfileDirectory& Profile() const { return profile_; }

private:
    static LRESULT CALLBACK StepProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    ScopedDecimalMark mark_{','};
    ScopedProfileDirectory profile_;
    std::unique_ptr<TApplication> application_;
    std::vector<MessageBoxRequest> boxes_;
    HWND stepWindow_ = nullptr;
    std::vector<std::function<void()>> steps_;
};

// What the general error report shows for an error with `text` as its message (the closing full
// stop already added): the application title as caption, the error icon.
MessageBoxRequest ErrorReportBox(const std::string& text);

void PrintTo(const MessageBoxRequest& request, std::ostream* os);
bool operator==(const MessageBoxRequest& a, const MessageBoxRequest& b);
