// The Win32 form: its controls given their window and identifier, OnShow once, the focus of the
// first activation, the caption and the frame position.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/row_name.h"
#include "tests/win32/test_window.h"

namespace {

// Identifiers start at 100 and rise by one in the order the window adds its controls; FromHandle
// must lead from each child window back to the same TControl object.
TEST_F(ControlsTest, ControlsAreChildWindowsNumberedInTheOrderAdded) {
    TestWindow window;
    const std::vector<TControl*> added{window.edit1, window.edit2, window.label, window.button1,
                                       window.button2};
    int id = 100;  // clear of IDOK and IDCANCEL
    for (TControl* control : added) {
        EXPECT_EQ(GetParent(control->Handle()), window.Handle());
        EXPECT_EQ(GetDlgCtrlID(control->Handle()), id++);
        EXPECT_EQ(TControl::FromHandle(control->Handle()), control);
    }
}

// The window is shown, hidden and shown again. `visible` gets one entry per OnShow call, so
// {false} means OnShow ran only at the first Show and before the window was on screen. The 175 and
// 100 it set must be where the window ends up.
TEST_F(ControlsTest, OnShowRunsOnceBeforeTheWindowIsOnScreen) {
    TestWindow window;
    std::vector<bool> visible;
    window.OnShow = [&](TObject* sender) {
        EXPECT_EQ(sender, &window);
        visible.push_back(IsWindowVisible(window.Handle()) != FALSE);
        window.SetLeft(175);
        window.SetTop(100);
    };
    window.Show(SW_SHOWNORMAL);
    // The window is hidden with the plain call, so the second Show finds it already shown once.
    ShowWindow(window.Handle(), SW_HIDE);
    window.Show(SW_SHOWNORMAL);
    EXPECT_EQ(visible, std::vector<bool>{false});
    EXPECT_TRUE(IsWindowVisible(window.Handle()));
    EXPECT_EQ(window.Left(), 175);
    EXPECT_EQ(window.Top(), 100);
}

// Every move of a window costs Wine a round with its server, a hidden one too, and so does its
// show: the place and size set before the first show, by the layout and by OnShow, come with that
// show in one move.
HWND movesOf = nullptr;
// Both values are globals because the hook procedure receives no context of its own.
int moves = 0;

// Called after each window procedure on this thread returns. It counts a WM_WINDOWPOSCHANGED for
// movesOf unless both SWP_NOMOVE and SWP_NOSIZE are set, or whenever SWP_SHOWWINDOW is set. For
// example, SWP_NOMOVE alone (a resize) counts, while SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER does
// not.
LRESULT CALLBACK CountMoves(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && message->hwnd == movesOf && message->message == WM_WINDOWPOSCHANGED) {
        const auto* place = reinterpret_cast<const WINDOWPOS*>(message->lParam);
        if ((place->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) ||
            (place->flags & SWP_SHOWWINDOW) != 0) {
            ++moves;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// movesOf is still null while the window is created, so creation is not counted. The size set
// beforehand and the place set in OnShow must then arrive in the single move made by the show.
TEST_F(ControlsTest, PlaceAndSizeBeforeTheFirstShowComeWithItInOneMove) {
    const HHOOK hook =
        SetWindowsHookExW(WH_CALLWNDPROCRET, CountMoves, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    moves = 0;
    {
        TestWindow window;
        movesOf = window.Handle();
        window.SetPositionAndClientSize(376, 103, 268, 161);
        window.OnShow = [&](TObject*) {
            window.SetLeft(175);
            window.SetTop(100);
            EXPECT_EQ(window.Left(), 175);
            EXPECT_EQ(window.Top(), 100);
        };
        window.Show(SW_SHOWNORMAL);
        RECT frame{};
        GetWindowRect(window.Handle(), &frame);
        RECT client{};
        GetClientRect(window.Handle(), &client);
        EXPECT_EQ(frame.left, 175);
        EXPECT_EQ(frame.top, 100);
        EXPECT_EQ(client.right, 268);
        EXPECT_EQ(client.bottom, 161);
        EXPECT_EQ(moves, 1);
        // Once shown, a move is made at once.
        window.SetLeft(200);
        GetWindowRect(window.Handle(), &frame);
        EXPECT_EQ(frame.left, 200);
        EXPECT_EQ(moves, 2);
        // Cleared before the window is destroyed, so the messages sent during its destruction are
        // not counted.
        movesOf = nullptr;
    }
    UnhookWindowsHookEx(hook);
}

// The UTF-8 text, Cyrillic included, must read back unchanged through Caption and appear as the
// same UTF-16 text in the window; 64 characters are enough for its 19.
TEST_F(ControlsTest, CaptionIsTheWindowTextInUtf8) {
    TestWindow window;
    window.SetCaption("\"Мотвела\" от Velmor");
    EXPECT_EQ(window.Caption(), "\"Мотвела\" от Velmor");
    wchar_t text[64]{};
    GetWindowTextW(window.Handle(), text, 64);
    EXPECT_EQ(std::wstring(text), L"\"Мотвела\" от Velmor");
}

// `before` changes the window before its first activation, and `focused` picks the control
// expected to have the focus then.
struct FirstFocus {
    const char* name;
    std::function<void(TestWindow&)> before;
    TControl* (*focused)(TestWindow&);
    bool selected;  // its whole text, as Tab selects it
};

class FirstFocusTest : public ControlsTest, public ::testing::WithParamInterface<FirstFocus> {};

// Both fields get text so that a full selection has a nonzero end. start is preset to 1, so a
// request that goes unanswered cannot pass as a selection starting at 0.
TEST_P(FirstFocusTest, FirstActivationFocusesTheFirstControlTabStopsAt) {
    TestWindow window;
    window.edit1->SetText("1000");
    window.edit2->SetText("100");
    GetParam().before(window);
    ShowActive(window);
    TControl* focused = GetParam().focused(window);
    ASSERT_EQ(GetFocus(), focused->Handle());
    DWORD start = 1, end = 0;
    SendMessageW(focused->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    if (GetParam().selected) {
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(focused->Handle())));
    }
}

// Rows: the first field is enabled; a disabled first field passes the focus to the second; with
// both fields hidden, the focus goes to Button1, which has no text selection to check.
INSTANTIATE_TEST_SUITE_P(
    Windows, FirstFocusTest,
    ::testing::Values(FirstFocus{"first_field", [](TestWindow&) {},
                                 [](TestWindow& w) -> TControl* { return w.edit1; }, true},
                      FirstFocus{"disabled_field_skipped",
                                 [](TestWindow& w) { EnableWindow(w.edit1->Handle(), FALSE); },
                                 [](TestWindow& w) -> TControl* { return w.edit2; }, true},
                      FirstFocus{"hidden_fields_skipped",
                                 [](TestWindow& w) {
                                     ShowWindow(w.edit1->Handle(), SW_HIDE);
                                     ShowWindow(w.edit2->Handle(), SW_HIDE);
                                 },
                                 [](TestWindow& w) -> TControl* { return w.button1; }, false}),
    RowName);

// Once another window has taken the activation, giving it back must restore the focus to Button1
// rather than to the first tab stop. The messages are pumped until the window is active again, and
// only then is the focus checked.
TEST_F(ControlsTest, LaterActivationGivesTheFocusBackToTheLastFocusedControl) {
    TestWindow window;
    TestWindow other;
    ShowActive(window);
    SetFocus(window.button1->Handle());
    ShowActive(other);
    ASSERT_NE(GetActiveWindow(), window.Handle());
    SetActiveWindow(window.Handle());
    ASSERT_TRUE(HandleMessagesUntil([&] { return GetActiveWindow() == window.Handle(); }));
    EXPECT_EQ(GetFocus(), window.button1->Handle());
}

}  // namespace
