// The fixture of every GUI test: a fresh application object, message boxes answered at once and
// recorded, and the message loop run under a deadline so that a test fails instead of hanging.
// One interface, one implementation a backend: qt/gui_test.cpp (the offscreen platform, with a
// watchdog on any other modal dialog) and win32/gui_test.cpp.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The backend's application object and message box, under the same names on both.
#include "component_library.h"

class GuiTest : public ::testing::Test {
public:
    GuiTest();
    ~GuiTest() override;
    GuiTest(const GuiTest&) = delete;
    GuiTest& operator=(const GuiTest&) = delete;

protected:
    void SetUp() override;
    void TearDown() override;

    // The message boxes shown so far, in order.
    const std::vector<MessageBoxRequest>& Boxes() const { return boxes_; }
    // Puts the real modal box back, for the test of the watchdog itself.
    void UseRealMessageBoxes();
    // Application->Execute, with the loop ended and the test failed should it still run after
    // a deadline that no close path comes near.
    int ExecuteWithDeadline(const std::function<void()>& startUp);
    // Runs `step` from the message loop, in the order given, once the loop runs.
    void OnceTheLoopRuns(std::function<void()> step);

private:
    void RecordMessageBoxes();

    class Loop;
    std::unique_ptr<Loop> loop_;
    std::vector<MessageBoxRequest> boxes_;
};

// What the general error report shows for an error with `text` as its message (the closing full
// stop already added): the application title as caption, the error icon.
MessageBoxRequest ErrorReportBox(const std::string& text);

// Text, caption and flags, for failure messages.
void PrintTo(const MessageBoxRequest& request, std::ostream* os);
bool operator==(const MessageBoxRequest& a, const MessageBoxRequest& b);
