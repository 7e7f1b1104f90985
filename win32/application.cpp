#include "win32/application.h"

#include <commctrl.h>

#include "platform/handler_errors.h"
#include "win32/application_title.h"
#include "win32/application_window.h"
#include "win32/wide_text.h"

TApplication* Application = nullptr;

namespace {

constexpr wchar_t kApplicationClass[] = L"TApplication";
// The icon resource of the program (app/win32/motvela.rc.in).
constexpr wchar_t kIconName[] = L"MAINICON";
// Shows the application window once the main window has painted: a timer's message comes after
// every paint message.
constexpr UINT_PTR kShowTimer = 1;

HICON Icon(int size) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), kIconName, IMAGE_ICON, size,
                                         size, LR_DEFAULTCOLOR | LR_SHARED));
}

int StartupShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL;
}

// The windows a message box disables, enabled again as it closes.
class DisabledWindows {
public:
    explicit DisabledWindows(HWND keep) : keep_(keep) {
        EnumThreadWindows(GetCurrentThreadId(), Disable, reinterpret_cast<LPARAM>(this));
    }
    ~DisabledWindows() {
        for (HWND window : windows_) EnableWindow(window, TRUE);
    }
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    static BOOL CALLBACK Disable(HWND window, LPARAM self) {
        auto* disabled = reinterpret_cast<DisabledWindows*>(self);
        if (window != disabled->keep_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            disabled->windows_.push_back(window);
        }
        return TRUE;
    }

    HWND keep_;
    std::vector<HWND> windows_;
};

}  // namespace

TApplication::TApplication()
    : ApplicationCore(RunningApplicationTitle()),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
    Application = this;
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = Icon(GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = Icon(GetSystemMetrics(SM_CXSMICON));
    windowClass.lpszClassName = kApplicationClass;
    RegisterClassExW(&windowClass);
    // No size, so nothing of it shows but its taskbar button.
    handle_ = CreateWindowExW(0, kApplicationClass, Widened(Title()).c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);
    SetApplicationWindow(handle_);
    SetErrorReport([this](const std::exception_ptr& error) { ShowException(error); });
}

TApplication::~TApplication() {
    Forms().Clear();
    SetErrorReport({});
    SetApplicationWindow(nullptr);
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
    Application = nullptr;
}

void TApplication::MainFormCreated(TForm& form) {
    form.closeEndsApplication_ = [this] { Terminate(); };
    form.minimiseMinimisesApplication_ = [this] { Minimize(); };
    // The main window shows the application's icon in its title bar.
    SendMessageW(form.Handle(), WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(Icon(GetSystemMetrics(SM_CXICON))));
    SendMessageW(form.Handle(), WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(Icon(GetSystemMetrics(SM_CXSMICON))));
}

void TApplication::Run() { Run(StartupShowCommand()); }

void TApplication::Run(int showCommand) {
    TForm* main = MainForm();
    applicationWindowPending_ = true;
    if (!main || showCommand == SW_SHOWMINNOACTIVE) {
        ShowApplicationWindow();
    } else {
        // Nothing of the application window shows but its taskbar button, which may come a
        // moment after the main window: showing it costs Wine a round of its own with the X
        // server.
        SetTimer(handle_, kShowTimer, USER_TIMER_MINIMUM, nullptr);
    }
    if (main) {
        if (showCommand == SW_SHOWMINNOACTIVE) {
            ShowWindow(handle_, SW_SHOWMINNOACTIVE);
        } else {
            mainFormShown_ = true;
            main->Show(showCommand == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        }
    }
    while (!terminated_) {
        MSG message;
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            terminated_ = true;
            break;
        }
        Dispatch(message);
    }
}

bool TApplication::ProcessMessages() {
    MSG message;
    while (!terminated_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            terminated_ = true;
            break;
        }
        Dispatch(message);
    }
    return terminated_;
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
    KillTimer(handle_, kShowTimer);
    // Shown by position, not by ShowWindow, whose first call in a process may take the starter's
    // show command in place of its own.
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::Minimize() {
    if (TForm* main = MainForm()) ShowWindow(main->Handle(), SW_HIDE);
    ShowWindow(handle_, SW_MINIMIZE);
}

void TApplication::Restore() {
    if (IsIconic(handle_)) ShowWindow(handle_, SW_RESTORE);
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
    const HWND active = GetActiveWindow();
    const HWND focused = GetFocus();
    // The box comes up centred on its owner: the application window stands where the active
    // window is.
    if (active) {
        RECT frame{};
        GetWindowRect(active, &frame);
        SetWindowPos(handle_, nullptr, (frame.left + frame.right) / 2,
                     (frame.top + frame.bottom) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    int answer = 0;
    {
        const DisabledWindows disabled(handle_);
        answer = ShowMessageBox({std::string(text), std::string(caption), flags}, handle_);
    }
    if (active && IsWindow(active)) SetActiveWindow(active);
    if (focused && IsWindow(focused)) SetFocus(focused);
    return answer;
}

LRESULT CALLBACK TApplication::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* application = reinterpret_cast<TApplication*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!application || !application->handle_)
        return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    ReportAfterEvent([&] { result = application->Respond(message, wParam, lParam); });
    return result;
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
        case WM_TIMER:
            if (wParam == kShowTimer) {
                ShowApplicationWindow();
                return 0;
            }
            break;
        case WM_SETTINGCHANGE:
            if (OnLocaleChange) ReportAfterEvent(OnLocaleChange);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}
