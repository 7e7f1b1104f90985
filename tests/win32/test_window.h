// A window of two entry fields, a label and two buttons, in that tab order, for the tests of the
// Win32 controls; and their fixture: a fresh application object, message boxes answered at once,
// the window shown and active.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "win32/application.h"
#include "win32/button.h"
#include "win32/edit.h"
#include "win32/label.h"

class TestWindow : public TForm {
public:
    TestWindow()
        : edit1(Add<TEdit>({200, 8, 57, 21})),
          edit2(Add<TEdit>({200, 40, 57, 21})),
          label(Add<TLabel>({16, 104, 32, 13})),
          button1(Add<TButton>({8, 128, 89, 25})),
          button2(Add<TButton>({144, 128, 89, 25})) {
        SetClientSize(268, 161);
        label->SetCaption("Label");
        SetTabOrder({edit1, edit2, button1, button2});
    }

    TEdit* const edit1;
    TEdit* const edit2;
    TLabel* const label;
    TButton* const button1;
    TButton* const button2;
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        application_ = std::make_unique<TApplication>();
        SetMessageBoxObserver([](const MessageBoxRequest&) { return IDOK; });
    }
    void TearDown() override {
        application_.reset();
        SetMessageBoxObserver({});
    }

    // Shows `window` and handles its messages until it is active with the focus in a control.
    static void ShowActive(TestWindow& window) {
        window.Show(SW_SHOWNORMAL);
        ASSERT_TRUE(HandleMessagesUntil([&] {
            return GetActiveWindow() == window.Handle() && GetFocus() &&
                   GetParent(GetFocus()) == window.Handle();
        }));
    }

    // False when `done` still fails after seconds that no real run comes near.
    static bool HandleMessagesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Application->ProcessMessages();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        return true;
    }

    // A key or character message as the message loop hands it to the form first.
    static bool FormTakes(TForm& window, HWND control, UINT message, WPARAM key) {
        const MSG sent{control, message, key, 1, 0, {}};
        return window.TakeKey(sent);
    }

private:
    std::unique_ptr<TApplication> application_;
};
