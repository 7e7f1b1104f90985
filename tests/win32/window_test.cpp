// What of the main window only Win32 shows: the client rectangles and the frame, the text height
// at another density, the system's own keys and tooltips, minimising with the application
// window, the settings-change broadcasts, the start-up show commands (tests/app has the
// behaviour both backends share).
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/number_text.h"
#include "tests/app/main_window_test.h"
#include "tests/app/win32/input.h"
#include "tests/support/row_name.h"
#include "win32/wide_text.h"

namespace {

struct TextFace {
    std::string name;
    int height = 0;
};

// The face a control draws its text in, as the system chose it, and its text height.
TextFace FaceOf(const TControl& control) {
    // GetDC hands back the default font. So the control's own font, taken from WM_GETFONT, is
    // selected in before the face and metrics are read, and the old object is put back before the
    // context is released.
    HDC context = GetDC(control.Handle());
    const HGDIOBJ old = SelectObject(
        context, reinterpret_cast<HFONT>(SendMessageW(control.Handle(), WM_GETFONT, 0, 0)));
    wchar_t name[LF_FACESIZE]{};
    GetTextFaceW(context, LF_FACESIZE, name);
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    SelectObject(context, old);
    ReleaseDC(control.Handle(), context);
    return {Utf8FromWide(name), static_cast<int>(metrics.tmHeight)};
}

RECT ClientRect(const TControl& control) {
    RECT rect{};
    GetWindowRect(control.Handle(), &rect);
    // Converts both corners of the screen rectangle into Form1's client coordinates; the two
    // POINTs overlay the RECT's left-top and right-bottom pairs.
    MapWindowPoints(HWND_DESKTOP, Form1->Handle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A row of LayoutTest with the expected client rectangle. control is a function, not a pointer,
// because the rows are built before any fixture has created Form1.
struct Placed {
    const char* name;
    TControl* (*control)();
    int left, top, width, height;
};

class LayoutTest : public MainWindowTest, public ::testing::WithParamInterface<Placed> {};

// At 96 pixels per inch; labels keep their left and top edges and take their text's size.
TEST_P(LayoutTest, ControlStandsAtItsDesignedClientRectangle) {
    ShowMainWindow();
    const Placed& p = GetParam();
    const RECT rect = ClientRect(*p.control());
    EXPECT_EQ(rect.left, p.left);
    EXPECT_EQ(rect.top, p.top);
    if (!dynamic_cast<TLabel*>(p.control())) {
        EXPECT_EQ(rect.right - rect.left, p.width);
        EXPECT_EQ(rect.bottom - rect.top, p.height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, LayoutTest,
    ::testing::Values(
        Placed{"Label1", []() -> TControl* { return Form1->Label1; }, 16, 16, 151, 13},
        Placed{"Label2", []() -> TControl* { return Form1->Label2; }, 16, 48, 165, 13},
        Placed{"Label3", []() -> TControl* { return Form1->Label3; }, 16, 80, 123, 13},
        Placed{"Label4", []() -> TControl* { return Form1->Label4; }, 16, 104, 32, 13},
        Placed{"Edit1", []() -> TControl* { return Form1->Edit1; }, 200, 8, 57, 21},
        Placed{"Edit2", []() -> TControl* { return Form1->Edit2; }, 200, 40, 57, 21},
        Placed{"Button1", []() -> TControl* { return Form1->Button1; }, 8, 128, 89, 25},
        Placed{"Edit3", []() -> TControl* { return Form1->Edit3; }, 200, 72, 57, 21},
        Placed{"Button2", []() -> TControl* { return Form1->Button2; }, 144, 128, 89, 25}),
    RowName);

TEST_F(MainWindowTest, ClientAreaAndFrameAreAsDesigned) {
    ShowMainWindow();
    RECT client{};
    GetClientRect(Form1->Handle(), &client);
    EXPECT_EQ(client.right, 268);
    EXPECT_EQ(client.bottom, 161);
    const LONG style = GetWindowLongW(Form1->Handle(), GWL_STYLE);
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    // No sizing border, but the caption, the system menu and both size boxes must all be there.
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    EXPECT_EQ(Form1->Caption(), "\"Мотвела\" от Velmor");
    // The form's owner is the application window, the same window the minimising test expects to
    // become iconic.
    EXPECT_EQ(GetWindow(Form1->Handle(), GW_OWNER), Application->Handle());
}

// The title bar and the taskbar button show the program's icon, which the window has from its
// class (WM_GETICON tells only an icon set on the window itself).
TEST_F(MainWindowTest, WindowShowsTheProgramIcon) {
    ShowMainWindow();
    for (const auto& [index, metric] :
         {std::pair{GCLP_HICON, SM_CXICON}, {GCLP_HICONSM, SM_CXSMICON}}) {
        const int size = GetSystemMetrics(metric);
        // With LR_SHARED the loader returns the one copy already loaded for this module, name and
        // size. The handles therefore match only if the class icon was loaded the same shared way
        // at the system's size.
        const HANDLE program =
            LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_SHARED);
        ASSERT_NE(program, nullptr) << "the test program has no icon";
        EXPECT_EQ(reinterpret_cast<HANDLE>(GetClassLongPtrW(Form1->Handle(), index)), program)
            << size << " pixels";
    }
}

// Moved to a screen of 144 pixels per inch, the window draws the raster "MS Sans Serif" (Wine's,
// fonts-wine) in its 20-pixel size: the layout grows by 20/13.
TEST_F(MainWindowTest, ScalesTheLayoutByTheTextHeightAtAnotherDensity) {
    ShowMainWindow();
    constexpr int kDpi = 144;
    const RECT suggested{100, 100, 700, 500};
    // Sent directly, the message acts as a move to another screen. The client size checked below
    // follows the text height, not the 600 × 400 suggestion.
    SendMessageW(Form1->Handle(), WM_DPICHANGED, MAKEWPARAM(kDpi, kDpi),
                 reinterpret_cast<LPARAM>(&suggested));
    const TextFace face = FaceOf(*Form1->Edit1);
    ASSERT_EQ(face.name, "MS Sans Serif") << "Wine's fonts are not in the prefix";
    ASSERT_EQ(face.height, 20);
    const RECT edit = ClientRect(*Form1->Edit1);
    // Each length grows by 20/13 and is rounded: left 200 → 307.7 → 308, width 57 → 87.7 → 88.
    EXPECT_EQ(edit.left, 308);
    EXPECT_EQ(edit.right - edit.left, 88);
    const RECT button = ClientRect(*Form1->Button2);
    // Top 128 → 196.9 → 197, height 25 → 38.5 → 38.
    EXPECT_EQ(button.top, 197);
    EXPECT_EQ(button.bottom - button.top, 38);
    RECT client{};
    GetClientRect(Form1->Handle(), &client);
    // Client size 268 → 412.3 → 412 and 161 → 247.7 → 248.
    EXPECT_EQ(client.right, 412);
    EXPECT_EQ(client.bottom, 248);
}

TEST_F(MainWindowTest, EnterAndEscapeEndNothingButEnterOnAButtonPressesIt) {
    ShowMainWindow();
    TypeEntries("1000", "100", "0.5");
    // While an entry field has the focus, neither key may press a button or end the application.
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(Application->Terminated());

    SetFocus(Form1->Button1->Handle());
    PressKey(VK_RETURN);
    EXPECT_TRUE(ResultShown());
    // The decimal comma comes from the fixture's ScopedDecimalMark, not from the system locale.
    EXPECT_EQ(ResultLine(), "Остаток материала 1554,3 метр");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MainWindowTest, CtrlKeysTypeNothingButTheEditingShortcutsWork) {
    ShowMainWindow();
    TypeEntries("12", "100", "0.5");
    SetFocus(Form1->Edit1->Handle());
    SendMessageW(Form1->Edit1->Handle(), EM_SETSEL, 2, 2);
    // With the caret after "12", Ctrl+Q and Ctrl+Backspace arrive as control characters and must
    // leave the text unchanged.
    Type(L"\x11\x7F", {VK_CONTROL});  // Ctrl+Q, Ctrl+Backspace
    EXPECT_EQ(Form1->Edit1->Text(), "12");
    SendMessageW(Form1->Edit1->Handle(), EM_SETSEL, 0, -1);
    Type(L"\x03", {VK_CONTROL});  // Ctrl+C
    SendMessageW(Form1->Edit1->Handle(), EM_SETSEL, 2, 2);
    Type(L"\x16", {VK_CONTROL});  // Ctrl+V
    // Copying all of "12" and pasting at position 2 gives "1212"; these steps go through the
    // system clipboard.
    EXPECT_EQ(Form1->Edit1->Text(), "1212");
}

TEST_F(MainWindowTest, OnlyTheEntriesAndButtonsShowTooltipsWithTheirHints) {
    ShowMainWindow();
    HWND tips = Form1->Tooltips();
    ASSERT_NE(tips, nullptr);
    std::vector<std::pair<HWND, std::string>> tools;
    const int count = static_cast<int>(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0));
    // Reads the tools in their stored order. uId is taken as the control's window handle, and text
    // holds at most 127 characters plus the terminator.
    for (int i = 0; i < count; ++i) {
        wchar_t text[128]{};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.lpszText = text;
        SendMessageW(tips, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool));
        tools.emplace_back(reinterpret_cast<HWND>(tool.uId), Utf8FromWide(text));
    }
    const std::vector<std::pair<HWND, std::string>> expected{
        {Form1->Edit1->Handle(), "Внешний диаметр рулона"},
        {Form1->Edit2->Handle(), "Внутренний диаметр рулона"},
        {Form1->Edit3->Handle(), "Толщина материала"},
        {Form1->Button1->Handle(), "Произвести расчет"},
        {Form1->Button2->Handle(), "Выход"}};
    // The pairs must match in this exact order, and no label may appear among them.
    EXPECT_EQ(tools, expected);
    // Delays in milliseconds: a tip appears after half a second and goes after two and a half.
    EXPECT_EQ(SendMessageW(tips, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
    EXPECT_EQ(SendMessageW(tips, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 2500);
}

TEST_F(MainWindowTest, MinimisingHidesWithTheApplicationAndRestoreKeepsTheFields) {
    int shows = 0;
    const TNotifyEvent formShow = Form1->OnShow;
    // Wraps the form's own handler to count its runs. Only ShowMainWindow should cause one, not
    // the restore.
    Form1->OnShow = [&](TObject* sender) {
        ++shows;
        formShow(sender);
    };
    ShowMainWindow();
    TypeEntries("1000", "100", "0.5");
    SendMessageW(Form1->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    EXPECT_FALSE(IsWindowVisible(Form1->Handle()));
    // Minimising the form hides it and makes the application window iconic.
    EXPECT_TRUE(IsIconic(Application->Handle()));
    SendMessageW(Application->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    Pump();
    EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
    // A single show means the restore did not run OnShow again, and Edit3 keeps what was typed.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(Form1->Edit3->Text(), "0.5");
}

// A locale change may come with any settings-change broadcast, or none at all while Explorer was
// down; the shell's new taskbar tells of that.
TEST_F(MainWindowTest, DecimalMarkIsFetchedAgainOnEverySettingsChangeAndANewTaskbar) {
    int changes = 0;
    // SendMessageW runs the window procedure at once, so each count can be checked without
    // pumping.
    Application->OnLocaleChange = [&] { ++changes; };
    const HWND window = Application->Handle();
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(changes, 1);
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"WindowMetrics"));
    EXPECT_EQ(changes, 2);
    // A broadcast that carries only a parameter code and no section name counts as well.
    SendMessageW(window, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(changes, 3);
    SendMessageW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_EQ(changes, 4);
    // Unrelated messages, including another registered one, leave the count as it is.
    SendMessageW(window, WM_NULL, 0, 0);
    SendMessageW(window, RegisterWindowMessageW(L"MotvelaSomethingElse"), 0, 0);
    EXPECT_EQ(changes, 4);
}

TEST_F(MainWindowTest, FieldsTakeInputBeyondThirtyThousandCharacters) {
    ShowMainWindow();
    // The text is set directly, so only the last two characters go through the keyboard. The field
    // must then hold 30002 characters.
    Form1->Edit1->SetText(std::string(30000, '1'));
    SetFocus(Form1->Edit1->Handle());
    SendMessageW(Form1->Edit1->Handle(), EM_SETSEL, 30000, 30000);
    Type(L"23");
    EXPECT_EQ(Form1->Edit1->Text(), std::string(30000, '1') + "23");
}

TEST_F(MainWindowTest, StoredPositionOffEveryScreenGivesWayToAReachableOne) {
    // The stored coordinates lie far off every monitor. The window must land on one, and Left()
    // must report where it really stands.
    Profile().PutFile("[win]\r\nwin_left=30000\r\nwin_top=-30000\r\n");
    ShowMainWindow();
    RECT frame{};
    GetWindowRect(Form1->Handle(), &frame);
    // MONITOR_DEFAULTTONULL gives null when the frame touches no monitor.
    EXPECT_NE(MonitorFromRect(&frame, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(Form1->Left(), frame.left);
    EXPECT_LT(Form1->Left(), 30000);
}

// Start-up: the show command of the process's starter.
TEST_F(MainWindowTest, MaximisedStartOpensTheWindowMaximised) {
    bool zoomed = false;
    // The step runs inside Run's loop once the window is shown. Closing the main form is what ends
    // that loop, so Run can return.
    OnceTheLoopRuns([&] {
        zoomed = IsZoomed(Form1->Handle()) && IsWindowVisible(Form1->Handle());
        Form1->Close();
    });
    ExecuteWithDeadline([] { Application->Run(SW_SHOWMAXIMIZED); });
    EXPECT_TRUE(zoomed);
}

TEST_F(MainWindowTest, MinimisedStartShowsTheWindowAndRunsFormShowOnTheFirstRestore) {
    Profile().PutFile("[Param]\r\nDmax=1000\r\n");
    bool hiddenAtFirst = false;
    std::string textBeforeRestore = "?";
    bool shownAfterRestore = false;
    OnceTheLoopRuns([&] {
        // A minimised start leaves the form hidden and only the application window iconic.
        hiddenAtFirst = !IsWindowVisible(Form1->Handle()) && IsIconic(Application->Handle());
        // Edit1 is still empty here, because the stored Dmax is filled in only when the form is
        // first shown.
        textBeforeRestore = Form1->Edit1->Text();
        // The message is handled synchronously, so the form is already visible on the next line.
        SendMessageW(Application->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
        shownAfterRestore = IsWindowVisible(Form1->Handle());
        Form1->Close();
    });
    ExecuteWithDeadline([] { Application->Run(SW_SHOWMINNOACTIVE); });
    EXPECT_TRUE(hiddenAtFirst);
    EXPECT_EQ(textBeforeRestore, "");
    EXPECT_TRUE(shownAfterRestore);
    // After the first restore, the stored value has reached Edit1.
    EXPECT_EQ(Form1->Edit1->Text(), "1000");
}

TEST_F(MainWindowTest, MessageBoxDisablesTheWindowAndGivesTheFocusBack) {
    ShowMainWindow();
    // The "x" makes the calculation end in a message box.
    TypeEntries("x", "100", "0.5");
    SetFocus(Form1->Button1->Handle());
    bool enabledDuringBox = true;
    // Replaces the fixture's observer so the window can be inspected while the box is up; it still
    // answers at once.
    SetMessageBoxObserver([&](const MessageBoxRequest&) {
        enabledDuringBox = IsWindowEnabled(Form1->Handle());
        return IDOK;
    });
    PressKey(VK_RETURN);
    EXPECT_FALSE(enabledDuringBox);
    EXPECT_TRUE(IsWindowEnabled(Form1->Handle()));
    EXPECT_EQ(Focused(), Form1->Button1);
}

}  // namespace
