// The fixture of every GUI test: a fresh application object on the offscreen platform, message
// boxes answered at once and recorded, and a watchdog that fails the test, instead of letting it
// hang, when any other modal dialog comes up.
#pragma once

#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "widgets/application.h"
#include "widgets/message_box.h"

class GuiTest : public ::testing::Test {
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
    // Runs `step` from the message loop, once it runs.
    void OnceTheLoopRuns(std::function<void()> step);

private:
    std::unique_ptr<TApplication> application_;
    std::unique_ptr<QTimer> watchdog_;
    std::vector<std::unique_ptr<QTimer>> steps_;
    std::vector<MessageBoxRequest> boxes_;
};

// What the general error report shows for an error with `text` as its message (the closing full
// stop already added): the application title as caption, the error icon.
MessageBoxRequest ErrorReportBox(const std::string& text);

// Text, caption and flags, for failure messages.
void PrintTo(const MessageBoxRequest& request, std::ostream* os);
bool operator==(const MessageBoxRequest& a, const MessageBoxRequest& b);
