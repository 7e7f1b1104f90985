// The Win32 form: its controls given their window and identifier, OnShow once, the focus of the
// first activation, the caption and the frame position.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/row_name.h"
#include "tests/win32/test_window.h"

namespace {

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
    ShowWindow(window.Handle(), SW_HIDE);
    window.Show(SW_SHOWNORMAL);
    EXPECT_EQ(visible, std::vector<bool>{false});
    EXPECT_TRUE(IsWindowVisible(window.Handle()));
    EXPECT_EQ(window.Left(), 175);
    EXPECT_EQ(window.Top(), 100);
}

TEST_F(ControlsTest, CaptionIsTheWindowTextInUtf8) {
    TestWindow window;
    window.SetCaption("\"Мотвела\" от Velmor");
    EXPECT_EQ(window.Caption(), "\"Мотвела\" от Velmor");
    wchar_t text[64]{};
    GetWindowTextW(window.Handle(), text, 64);
    EXPECT_EQ(std::wstring(text), L"\"Мотвела\" от Velmor");
}

struct FirstFocus {
    const char* name;
    std::function<void(TestWindow&)> before;
    TControl* (*focused)(TestWindow&);
    bool selected;  // its whole text, as Tab selects it
};

class FirstFocusTest : public ControlsTest, public ::testing::WithParamInterface<FirstFocus> {};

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
