// The Win32 side of tests/app/main_window_test.h: input through tests/app/win32/input.h.
#include "tests/app/main_window_test.h"

#include "tests/app/win32/input.h"
#include "win32/wide_text.h"

namespace {

// dynamic_cast to a reference throws std::bad_cast instead of giving null when the object is not a
// TControl.
const TControl& ControlOf(TObject* control) { return dynamic_cast<const TControl&>(*control); }

// In the order of MainWindowTest::Key.
constexpr unsigned kVirtualKeys[] = {VK_TAB,  VK_RETURN, VK_ESCAPE, VK_SPACE, VK_DELETE,
                                     VK_LEFT, VK_RIGHT,  VK_UP,     VK_DOWN};

// The enum's integer value indexes kVirtualKeys, so Key and the table must keep the same order and
// length.
unsigned VirtualKey(MainWindowTest::Key key) { return kVirtualKeys[static_cast<int>(key)]; }

}  // namespace

// If the base setup fails, the assertion returns before a form is created.
void MainWindowTest::SetUp() {
    ASSERT_NO_FATAL_FAILURE(GuiTest::SetUp());
    Application->CreateForm(Form1);
}

void MainWindowTest::TearDown() {
    GuiTest::TearDown();
    // Cleared after the base teardown, so the next test never reaches a form from this one.
    Form1 = nullptr;
}

void MainWindowTest::ShowMainWindow() {
    Form1->Show(SW_SHOWNORMAL);
    // Waits until Form1 is the active window and focus sits on one of its direct children, not on
    // the form itself.
    ASSERT_TRUE(PumpUntil([] {
        return GetActiveWindow() == Form1->Handle() && GetFocus() != nullptr &&
               GetParent(GetFocus()) == Form1->Handle();
    }));
}

void MainWindowTest::TypeEntries(const std::string& outer, const std::string& inner,
                                 const std::string& thickness) {
    for (const auto& [field, text] :
         {std::pair{Form1->Edit1, &outer}, std::pair{Form1->Edit2, &inner},
          std::pair{Form1->Edit3, &thickness}}) {
        // Each field is focused, fully selected and cleared with Delete, then filled by typed
        // characters. The text therefore changes through key input, not by setting it.
        SetFocus(field->Handle());
        SendMessageW(field->Handle(), EM_SETSEL, 0, -1);
        PressKey(VK_DELETE);
        Type(Widened(*text));
    }
}

void MainWindowTest::Calculate() {
    // Posted rather than sent, then pumped, so the click goes through the same queue as user
    // input.
    PostMessageW(Form1->Button1->Handle(), BM_CLICK, 0, 0);
    Pump();
}

void MainWindowTest::Press(Key key, bool shifted) {
    if (shifted) {
        PressKey(VirtualKey(key), {VK_SHIFT});
    } else {
        PressKey(VirtualKey(key));
    }
}

void MainWindowTest::TypeText(std::string_view text) { Type(Widened(text)); }

void MainWindowTest::ClickOn(TObject* control) { Click(ControlOf(control)); }

void MainWindowTest::Focus(TObject* control) { SetFocus(ControlOf(control).Handle()); }

// Gives the one of the five controls that holds focus, or null when focus is on none of them, such
// as on the form itself.
TObject* MainWindowTest::Focused() const {
    for (TObject* control : std::initializer_list<TObject*>{
             Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Button1, Form1->Button2}) {
        if (ControlOf(control).Handle() == GetFocus()) return control;
    }
    return nullptr;
}

std::string MainWindowTest::SelectedText(TEdit* field) const {
    DWORD start = 0, end = 0;
    SendMessageW(field->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // One extra character leaves room for the terminator GetWindowTextW writes. The string is then
    // cut to the count actually copied. The selection bounds from EM_GETSEL count UTF-16 units of
    // that text.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field->Handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(field->Handle(), text.data(), static_cast<int>(text.size()))));
    return Utf8FromWide(std::wstring_view(text).substr(start, end - start));
}

void MainWindowTest::SetCaret(TEdit* field, int position) {
    SendMessageW(field->Handle(), EM_SETSEL, position, position);
}

void MainWindowTest::Undo(TEdit* field) {
    SendMessageW(field->Handle(), EM_UNDO, 0, 0);
    Pump();
}

int MainWindowTest::ResultLineLeft() const {
    RECT rect{};
    GetWindowRect(Form1->Label4->Handle(), &rect);
    // Maps both corners of the screen rectangle into Form1's client coordinates, so `left` is
    // measured from the client area's edge.
    MapWindowPoints(HWND_DESKTOP, Form1->Handle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect.left;
}

std::vector<ClosePath> ToolkitClosePaths() {
    // Posted messages go through the application's dispatch. Sent ones reach the window procedure
    // directly.
    return {
        // The title-bar button and what the system menu and Alt+F4 end in.
        {"title_bar_close", [](MainWindowTest&) { PostMessageW(Form1->Handle(), WM_CLOSE, 0, 0); }},
        {"system_menu_close",
         [](MainWindowTest&) { PostMessageW(Form1->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"alt_f4",
         [](MainWindowTest&) {
             // Bit 29 of the key message's parameter marks Alt as down, as a real Alt+F4 would
             // give.
             PostMessageW(Form1->Handle(), WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29));
         }},
        {"taskbar_close",
         [](MainWindowTest&) { PostMessageW(Application->Handle(), WM_CLOSE, 0, 0); }},
        // The keys as the button's own window procedure gets them, not through the dispatch.
        {"exit_button_by_space_sent",
         [](MainWindowTest&) {
             SetFocus(Form1->Button2->Handle());
             SendMessageW(Form1->Button2->Handle(), WM_KEYDOWN, VK_SPACE, 1);
             // The key-up parameter sets bits 30 and 31: the key was down before and is now
             // released.
             SendMessageW(Form1->Button2->Handle(), WM_KEYUP, VK_SPACE, 1 | (3U << 30));
         }},
        {"exit_button_click_message",
         [](MainWindowTest&) { SendMessageW(Form1->Button2->Handle(), BM_CLICK, 0, 0); }},
    };
}

// True only while the main window itself has the visible style.
bool MainWindowTest::MainWindowShown() const { return IsWindowVisible(Form1->Handle()); }
