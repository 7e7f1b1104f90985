#include "win32/application.h"

#include <commctrl.h>

#include "platform/handler_errors.h"
#include "win32/application_title.h"
#include "win32/application_window.h"
#include "win32/program_icon.h"
#include "win32/wide_text.h"

TApplication* Application = nullptr;

namespace {

constexpr wchar_t kApplicationClass[] = L"TApplication";

int StartupShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL;
}

}  // namespace

TApplication::TApplication()
    : ApplicationCore(RunningApplicationTitle()),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
    Application = this;
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
    windowClass.lpszClassName = kApplicationClass;
    RegisterClassExW(&windowClass);
    // No size, so nothing of it shows but its taskbar button.
    CreateHandle(0, kApplicationClass, Widened(Title()).c_str(),
                 WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0, nullptr);
    SetApplicationWindow(Handle(), &hints_);
    SetErrorReport([this](const std::exception_ptr& error) { ShowException(error); });
}

TApplication::~TApplication() {
    Forms().Clear();
    SetErrorReport({});
    SetApplicationWindow(nullptr, nullptr);
    DestroyHandle();
    Application = nullptr;
}

void TApplication::MainFormCreated(TForm& form) {
    form.closeEndsApplication_ = [this] { Terminate(); };
    form.minimiseMinimisesApplication_ = [this] { Minimize(); };
}

void TApplication::Run() { Run(StartupShowCommand()); }

void TApplication::Run(int showCommand) {
    TForm* main = MainForm();
    applicationWindowPending_ = true;
    // Otherwise the taskbar button, all that shows of the application window, comes when the
    // main window has painted (Idle).
    if (!main || showCommand == SW_SHOWMINNOACTIVE) ShowApplicationWindow();
    if (main) {
        if (showCommand == SW_SHOWMINNOACTIVE) {
            ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
        } else {
            mainFormShown_ = true;
            main->Show(showCommand == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        }
    }
    while (!terminated_) {
        MSG message;
        // Only while something waits: the look costs Wine a round with its server.
        if ((applicationWindowPending_ || TForm::HintsAwaited()) &&
            !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            Idle();
        }
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            terminated_ = true;
            break;
        }
        Dispatch(message);
    }
}

bool TApplication::ProcessMessages() {
    MSG message;
    while (!terminated_) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            Idle();
            break;
        }
        if (message.message == WM_QUIT) {
            terminated_ = true;
            break;
        }
        Dispatch(message);
    }
    return terminated_;
}

// With the queue empty, every window shown has painted. Wine puts what a thread has painted on
// the screen only when the thread goes idle, so what nothing shows of until later waits for
// this: the taskbar button and the tooltips.
void TApplication::Idle() {
    ShowApplicationWindow();
    TForm::AddAwaitedHints();
}

void TApplication::Dispatch(MSG& message) {
    DispatchReportingAfterEvent([&] {
        for (const auto& form : Forms().All()) {
            if (form->TakeKey(message)) return true;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        return true;
    });
}

void TApplication::ShowApplicationWindow() {
    if (!applicationWindowPending_) return;
    applicationWindowPending_ = false;
    // Shown by position, not by ShowWindow, whose first call in a process may take the starter's
    // show command in place of its own.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::Minimize() {
    if (TForm* main = MainForm()) ShowWindow(main->Handle(), SW_HIDE);
    ShowWindow(Handle(), SW_MINIMIZE);
}

void TApplication::Restore() {
    if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
    TForm* main = MainForm();
    if (!main) return;
    if (!mainFormShown_) {
        mainFormShown_ = true;
        main->Show(SW_SHOWNORMAL);
        return;
    }
    ShowWindow(main->Handle(), SW_SHOW);
    SetForegroundWindow(main->Handle());
}

int TApplication::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
    // The box's owner has its taskbar button by then.
    ShowApplicationWindow();
    ModalMessageBox box(Handle());
    return box.Run({std::string(text), std::string(caption), flags});
}

LRESULT TApplication::Respond(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != 0 && message == taskbarCreated_ && OnLocaleChange) {
        ReportAfterEvent(OnLocaleChange);
    }
    switch (message) {
        case WM_CLOSE:
            // Close in the taskbar button's menu.
            if (TForm* main = MainForm()) main->Close();
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_RESTORE) {
                Restore();
                return 0;
            }
            break;
        case WM_ACTIVATE:
            // The taskbar button activates the application window; the main window takes over.
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
                TForm* main = MainForm();
                if (main && IsWindowVisible(main->Handle()) && IsWindowEnabled(main->Handle())) {
                    SetActiveWindow(main->Handle());
                }
            }
            return 0;
        case WM_SETTINGCHANGE:
            if (OnLocaleChange) ReportAfterEvent(OnLocaleChange);
            return 0;
        default:
            break;
    }
    return DefaultResponse(message, wParam, lParam);
}
