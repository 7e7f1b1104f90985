/*
 * Test fixture for driving the main window through its message queue. SetUp creates the
 * application, records every message box in boxes_ and answers it with IDOK, creates a
 * message-only window for queued steps, and creates Form1; TearDown undoes these steps. Tests act
 * on the form by posting key, character and mouse messages to the focused control and then pumping
 * the queue. They can also queue steps that run only once Application->Run's loop dispatches them,
 * with a deadline timer that ends a loop that never stops. The last helpers let gtest compare and
 * print message box requests.
 */
#include "tests/win32/main_window_test.h"

#include <chrono>
#include <ostream>

#include "win32/wide_text.h"

namespace {

// Taken from the WM_APP range so that it cannot clash with a system message sent to the step
// window.
constexpr UINT kRunStep = WM_APP;
constexpr UINT_PTR kDeadlineTimer = 1;
constexpr std::chrono::seconds kDeadline{10};
constexpr wchar_t kStepClass[] = L"MotvelaTestSteps";

// The thread's key state as posted input would have left it.
class HeldKeys {
public:
    // Both arrays start as the current key state; only the copy gets the 0x80 (down) bit for each
    // key in `keys`, so the destructor puts back exactly the state from before.
    explicit HeldKeys(std::initializer_list<unsigned> keys) {
        GetKeyboardState(before_);
        BYTE held[256];
        GetKeyboardState(held);
        for (const unsigned key : keys) held[key] |= 0x80;
        SetKeyboardState(held);
    }
    ~HeldKeys() { SetKeyboardState(before_); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE before_[256];
};

}  // namespace

void MainWindowTest::SetUp() {
    application_ = std::make_unique<TApplication>();
    // The lambda keeps `this`, so TearDown must clear the observer before the fixture goes away.
    SetMessageBoxObserver([this](const MessageBoxRequest& request) {
        boxes_.push_back(request);
        return IDOK;
    });
    WNDCLASSEXW stepClass{};
    stepClass.cbSize = sizeof(stepClass);
    stepClass.lpfnWndProc = StepProcedure;
    stepClass.hInstance = GetModuleHandleW(nullptr);
    stepClass.lpszClassName = kStepClass;
    // In a later test, registration fails because the class is still registered; the return value
    // is ignored and CreateWindowExW uses the existing class.
    RegisterClassExW(&stepClass);
    // HWND_MESSAGE makes a window that is never shown but still receives posted messages and
    // timers.
    stepWindow_ = CreateWindowExW(0, kStepClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    // StepProcedure finds the fixture through this pointer; messages that arrive before it is set
    // find null and go to DefWindowProcW.
    SetWindowLongPtrW(stepWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Application->CreateForm(Form1);
}

void MainWindowTest::TearDown() {
    // The step window goes first, so no step or timer can reach the fixture once teardown has
    // begun.
    DestroyWindow(stepWindow_);
    application_.reset();
    Form1 = nullptr;
    SetMessageBoxObserver({});
}

void MainWindowTest::ShowMainWindow() {
    Form1->Show(SW_SHOWNORMAL);
    // The condition holds only after the first activation has put the focus on a direct child of
    // the form.
    ASSERT_TRUE(PumpUntil([] {
        return GetActiveWindow() == Form1->Handle() && GetFocus() != nullptr &&
               GetParent(GetFocus()) == Form1->Handle();
    }));
}

void MainWindowTest::Pump() { Application->ProcessMessages(); }

// `done` is checked after each pump, so a condition that is already true returns after one pump.
// Otherwise the loop waits up to 20 ms or until input arrives, and it returns false after 10
// seconds.
bool MainWindowTest::PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    for (;;) {
        Pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Whatever the display sends comes as a message.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

void MainWindowTest::PressKey(unsigned key, std::initializer_list<unsigned> held) {
    const HeldKeys keys(held);
    // lParam 1 is a repeat count of one; the key-up message adds bit 30 (previously down) and bit
    // 31 (being released), as a real release does. Both go to the control that has the focus at
    // this moment.
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageW(GetFocus(), WM_KEYUP, key, 1 | (3U << 30));
    Pump();
}

void MainWindowTest::Type(std::wstring_view text, std::initializer_list<unsigned> held) {
    const HeldKeys keys(held);
    // All the characters are queued first and then delivered in order by the single Pump.
    for (const wchar_t character : text) PostMessageW(GetFocus(), WM_CHAR, character, 1);
    Pump();
}

void MainWindowTest::Click(const TControl& control) {
    RECT area{};
    GetClientRect(control.Handle(), &area);
    // The centre of the control in client coordinates; for a 70 by 26 button this is (35, 13).
    const LPARAM at = MAKELPARAM(area.right / 2, area.bottom / 2);
    PostMessageW(control.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(control.Handle(), WM_LBUTTONUP, 0, at);
    Pump();
}

void MainWindowTest::TypeEntries(const std::string& outer, const std::string& inner,
                                 const std::string& thickness) {
    for (const auto& [field, text] :
         {std::pair{Form1->Edit1, &outer}, std::pair{Form1->Edit2, &inner},
          std::pair{Form1->Edit3, &thickness}}) {
        // Focus, select all and Delete empty the field, so the typed text replaces the old text
        // instead of adding to it.
        SetFocus(field->Handle());
        SendMessageW(field->Handle(), EM_SETSEL, 0, -1);
        PressKey(VK_DELETE);
        Type(Widened(*text));
    }
}

void MainWindowTest::Calculate() {
    // Because it is posted rather than sent, the click runs inside Pump, in the same order as
    // other queued input.
    PostMessageW(Form1->Button1->Handle(), BM_CLICK, 0, 0);
    Pump();
}

// The step's index travels in wParam; steps_ only grows, so an index stays valid until the loop
// dispatches it.
void MainWindowTest::OnceTheLoopRuns(std::function<void()> step) {
    steps_.push_back(std::move(step));
    PostMessageW(stepWindow_, kRunStep, steps_.size() - 1, 0);
}

// If Run is still looping after 10 seconds, the timer makes StepProcedure fail the test and
// terminate the application; the timer is killed once Run returns.
void MainWindowTest::RunWithDeadline(int showCommand) {
    SetTimer(stepWindow_, kDeadlineTimer,
             static_cast<UINT>(std::chrono::milliseconds(kDeadline).count()), nullptr);
    Application->Run(showCommand);
    KillTimer(stepWindow_, kDeadlineTimer);
}

LRESULT CALLBACK MainWindowTest::StepProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    auto* test = reinterpret_cast<MainWindowTest*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (test && message == kRunStep) {
        test->steps_.at(wParam)();
        return 0;
    }
    if (test && message == WM_TIMER && wParam == kDeadlineTimer) {
        // The timer is killed first so that the failure is reported only once.
        KillTimer(window, kDeadlineTimer);
        ADD_FAILURE() << "the message loop still ran after the deadline";
        Application->Terminate();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

MessageBoxRequest ErrorReportBox(const std::string& text) {
    // The expected error box carries the application's title as its caption, an OK button and the
    // error icon.
    return {text, Application->Title(), MB_OK | MB_ICONERROR};
}

// gtest calls this to show requests in failure messages.
void PrintTo(const MessageBoxRequest& request, std::ostream* os) {
    *os << "{\"" << request.text << "\", \"" << request.caption << "\", " << request.flags << "}";
}

bool operator==(const MessageBoxRequest& a, const MessageBoxRequest& b) {
    return a.text == b.text && a.caption == b.caption && a.flags == b.flags;
}
