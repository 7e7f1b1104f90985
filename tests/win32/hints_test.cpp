// Tooltips on the Win32 controls: which controls get one, with their Hint as its text, on the
// application's tooltip control, and taken back with their window.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/row_name.h"
#include "tests/win32/test_window.h"
#include "win32/application_window.h"
#include "win32/wide_text.h"

namespace {

// The control and text of every tooltip of `tips`, in the order added.
std::vector<std::pair<HWND, std::string>> Tools(HWND tips) {
    std::vector<std::pair<HWND, std::string>> tools;
    for (WPARAM index = 0;; ++index) {
        std::wstring text(128, L'\0');
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.lpszText = text.data();
        if (!SendMessageW(tips, TTM_ENUMTOOLSW, index, reinterpret_cast<LPARAM>(&tool))) break;
        tools.emplace_back(reinterpret_cast<HWND>(tool.uId), Utf8FromWide(text.c_str()));
    }
    return tools;
}

// The tooltips come once the queue is empty after the window's first paint.
void ShowUntilTooltipsCome(TestWindow& window) {
    window.Show(SW_SHOWNORMAL);
    Application->ProcessMessages();
}

struct HintRow {
    const char* name;
    bool formShowHint;
    bool parentShowHint;
    bool ownShowHint;
    const char* hint;
    bool shown;
};

class HintRowTest : public ControlsTest, public ::testing::WithParamInterface<HintRow> {};

TEST_P(HintRowTest, ATooltipOnlyWhereShowHintIsInEffectAndTheHintHasText) {
    const HintRow& row = GetParam();
    TestWindow window;
    window.ShowHint = row.formShowHint;
    window.Hint = "never shown";
    window.edit1->ParentShowHint = row.parentShowHint;
    window.edit1->ShowHint = row.ownShowHint;
    window.edit1->Hint = row.hint;
    ShowUntilTooltipsCome(window);
    ASSERT_NE(window.Tooltips(), nullptr);
    EXPECT_EQ(window.Tooltips(), ApplicationHints()->Handle());
    const auto tools = Tools(window.Tooltips());
    if (row.shown) {
        EXPECT_EQ(tools,
                  (std::vector<std::pair<HWND, std::string>>{{window.edit1->Handle(), row.hint}}));
    } else {
        EXPECT_TRUE(tools.empty()) << tools.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, HintRowTest,
    ::testing::Values(HintRow{"follows_a_window_with_hints", true, true, false, "Выход", true},
                      HintRow{"follows_a_window_without_hints", false, true, true, "Выход", false},
                      HintRow{"own_setting_on", false, false, true, "Внешний диаметр рулона", true},
                      HintRow{"own_setting_off", true, false, false, "Выход", false},
                      HintRow{"empty_hint", true, true, true, "", false}),
    RowName);

TEST_F(ControlsTest, NoTooltipsBeforeTheQueueIsEmptyAndNoneLeftAfterTheWindow) {
    {
        TestWindow window;
        window.ShowHint = true;
        window.button2->Hint = "Выход";
        EXPECT_EQ(window.Tooltips(), nullptr);
        // Painted, but what Wine has painted reaches the screen only when the queue is empty.
        window.Show(SW_SHOWNORMAL);
        UpdateWindow(window.Handle());
        EXPECT_EQ(window.Tooltips(), nullptr);
        ShowUntilTooltipsCome(window);
        ASSERT_NE(window.Tooltips(), nullptr);
        EXPECT_EQ(Tools(window.Tooltips()).size(), 1u);
        EXPECT_EQ(SendMessageW(window.Tooltips(), TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
        EXPECT_EQ(SendMessageW(window.Tooltips(), TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 2500);
    }
    EXPECT_TRUE(Tools(ApplicationHints()->Handle()).empty());
}

}  // namespace
