// The Win32 side of tests/support/gui_test.h: the steps and the loop's deadline come as messages
// to a message-only window of the test's own.
#include "tests/support/gui_test.h"

#include <chrono>

#include "win32/application.h"

namespace {

// WM_APP begins the range left to an application's own messages, so steps cannot clash with system
// messages.
constexpr UINT kRunStep = WM_APP;
constexpr UINT_PTR kDeadlineTimer = 1;
// Far beyond any close path; only a loop that never ends reaches it.
constexpr std::chrono::seconds kLoopDeadline{10};
constexpr wchar_t kStepClass[] = L"MotvelaTestSteps";

}  // namespace

class GuiTest::Loop {
public:
    Loop() {
        WNDCLASSEXW stepClass{};
        stepClass.cbSize = sizeof(stepClass);
        stepClass.lpfnWndProc = StepProcedure;
        stepClass.hInstance = GetModuleHandleW(nullptr);
        stepClass.lpszClassName = kStepClass;
        // In later tests the class is already registered and this call fails; window creation
        // still finds the class.
        RegisterClassExW(&stepClass);
        // HWND_MESSAGE makes a message-only window: never shown, it only receives posted messages
        // and timers.
        stepWindow = CreateWindowExW(0, kStepClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        // StepProcedure finds its Loop through the user data; messages that arrive before this
        // line see null and go to DefWindowProcW.
        SetWindowLongPtrW(stepWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~Loop() { DestroyWindow(stepWindow); }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    TApplication application;
    HWND stepWindow = nullptr;
    std::vector<std::function<void()>> steps;

private:
    static LRESULT CALLBACK StepProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* loop = reinterpret_cast<Loop*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (loop && message == kRunStep) {
            // wParam is the index OnceTheLoopRuns posted; at throws on an index outside steps.
            loop->steps.at(wParam)();
            return 0;
        }
        if (loop && message == WM_TIMER && wParam == kDeadlineTimer) {
            // The timer is killed before anything else, so the failure is reported once even if
            // Terminate pumps more messages.
            KillTimer(window, kDeadlineTimer);
            ADD_FAILURE() << "the message loop still ran after the deadline";
            Application->Terminate();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

GuiTest::GuiTest() = default;
GuiTest::~GuiTest() = default;

void GuiTest::SetUp() {
    loop_ = std::make_unique<Loop>();
    RecordMessageBoxes();
}

void GuiTest::TearDown() {
    // The step window and its steps are destroyed with the application object before the observer
    // is cleared.
    loop_.reset();
    SetMessageBoxObserver({});
}

int GuiTest::ExecuteWithDeadline(const std::function<void()>& startUp) {
    // The timer belongs to the step window, so its WM_TIMER reaches StepProcedure; 10 seconds
    // become 10000 ms.
    SetTimer(loop_->stepWindow, kDeadlineTimer,
             static_cast<UINT>(std::chrono::milliseconds(kLoopDeadline).count()), nullptr);
    const int exitCode = Application->Execute(startUp);
    // Keeps this deadline from firing during a later loop run in the same test.
    KillTimer(loop_->stepWindow, kDeadlineTimer);
    return exitCode;
}

void GuiTest::OnceTheLoopRuns(std::function<void()> step) {
    loop_->steps.push_back(std::move(step));
    // The step stays in steps and only its index travels as wParam; posted messages run in the
    // order posted once the loop pumps them.
    PostMessageW(loop_->stepWindow, kRunStep, loop_->steps.size() - 1, 0);
}
