#include "win32/form.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "components/close_outcome.h"
#include "components/hints.h"
#include "components/reachable_position.h"
#include "platform/handler_errors.h"
#include "win32/application_window.h"
#include "win32/button.h"
#include "win32/density.h"
#include "win32/edit.h"
#include "win32/label.h"
#include "win32/wide_text.h"

namespace {

constexpr wchar_t kFormClass[] = L"TForm";
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;

void RegisterFormClass(WNDPROC procedure) {
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kFormClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    static_cast<void>(registered);
}

HWND OwnerWindow(TComponent* owner) {
    if (const auto* form = dynamic_cast<TForm*>(owner)) return form->Handle();
    return ApplicationWindow();
}

bool IsEdit(HWND window) { return dynamic_cast<TEdit*>(TControl::FromHandle(window)) != nullptr; }

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

BOOL CALLBACK NoteWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM workAreas) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& work = info.rcWork;
        reinterpret_cast<std::vector<ScreenRect>*>(workAreas)->push_back(
            {work.left, work.top, work.right - work.left, work.bottom - work.top});
    }
    return TRUE;
}

// The work area of every monitor, in screen pixels.
std::vector<ScreenRect> WorkAreas() {
    std::vector<ScreenRect> workAreas;
    EnumDisplayMonitors(nullptr, nullptr, NoteWorkArea, reinterpret_cast<LPARAM>(&workAreas));
    return workAreas;
}

}  // namespace

TForm::TForm(TComponent* owner) : font_(DesignFont(DesignFontPixelSize(kDesignDpi))) {
    RegisterFormClass(WindowProcedure);
    handle_ = CreateWindowExW(0, kFormClass, L"", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, OwnerWindow(owner), nullptr,
                              GetModuleHandleW(nullptr), this);
}

TForm::~TForm() {
    // Whatever the destruction still sends finds no object behind the window.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
}

int TForm::Left() const {
    RECT frame{};
    GetWindowRect(handle_, &frame);
    return frame.left;
}

int TForm::Top() const {
    RECT frame{};
    GetWindowRect(handle_, &frame);
    return frame.top;
}

void TForm::SetLeft(int left) {
    SetWindowPos(handle_, nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetTop(int top) {
    SetWindowPos(handle_, nullptr, Left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string TForm::Caption() const { return WindowText(handle_); }

void TForm::SetCaption(std::string_view caption) {
    SetWindowTextW(handle_, Widened(caption).c_str());
}

void TForm::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    const SIZE frame = FrameSize();
    SetWindowPos(handle_, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE TForm::FrameSize() const {
    const auto scaled = [this](int length) {
        return dpi_ == kDesignDpi ? length : ScaledToTextHeight(length, DesignTextHeight(dpi_));
    };
    // The frame the system draws, which follows the window's monitor.
    const RECT frame = FrameAround({0, 0, scaled(clientWidth_), scaled(clientHeight_)}, kFormStyle,
                                   WindowDensity(handle_));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The focus goes along the order of the child windows that are tab stops, as in a dialog. A
// screen reader names a field after the label just before it in that order, so each label goes
// right before the control it names; what takes no focus and names nothing follows.
void TForm::SetTabOrder(std::initializer_list<const TControl*> order) {
    std::vector<const TControl*> children;
    for (const TControl* control : order) {
        for (const auto& other : controls_) {
            const auto* label = dynamic_cast<const TLabel*>(other.get());
            if (label && label->FocusControl == control) children.push_back(label);
        }
        children.push_back(control);
    }
    for (const auto& control : controls_) {
        if (std::find(children.begin(), children.end(), control.get()) == children.end()) {
            children.push_back(control.get());
        }
    }
    HWND previous = HWND_TOP;
    for (const TControl* control : children) {
        SetWindowPos(control->Handle(), previous, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control->Handle();
    }
}

void TForm::Close() {
    switch (RunCloseHandler(OnClose, *this, static_cast<bool>(closeEndsApplication_))) {
        case CloseOutcome::KeepOpen:
            return;
        case CloseOutcome::EndApplication:
            closeEndsApplication_();
            return;
        case CloseOutcome::Minimise:
            ShowWindow(handle_, SW_MINIMIZE);
            return;
        case CloseOutcome::Hide:
            ShowWindow(handle_, SW_HIDE);
            return;
    }
}

void TForm::Show(int showCommand) {
    firstShow_.Run(OnShow, *this, [this] {
        // The density is the one of the screen OnShow put the window on; at the one it was
        // built for, font and layout are in place already.
        if (const int dpi = WindowDensity(handle_); dpi != dpi_) ScaleTo(dpi);
        KeepReachable();
    });
    ShowWindow(handle_, showCommand);
    if (showCommand != SW_SHOWMINNOACTIVE && showCommand != SW_SHOWNOACTIVATE) {
        SetForegroundWindow(handle_);
    }
}

void TForm::ScaleTo(int dpi) {
    dpi_ = dpi;
    font_ = DesignFont(DesignFontPixelSize(dpi));
    const int textHeight = dpi == kDesignDpi ? kLayoutTextHeight : DesignTextHeight(dpi);
    for (const auto& control : controls_) control->Place(textHeight, font_.get());
    const SIZE frame = FrameSize();
    SetWindowPos(handle_, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (tooltips_) SendMessageW(tooltips_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
}

// A window stored on a screen that is gone, or beyond a smaller one, would open where no one can
// reach it; what is used here is what the close then saves.
void TForm::KeepReachable() {
    if (IsZoomed(handle_) || IsIconic(handle_)) return;
    RECT frame{};
    GetWindowRect(handle_, &frame);
    POINT client{0, 0};
    ClientToScreen(handle_, &client);
    const ScreenPoint reachable = ReachableFramePosition(
        {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top},
        client.y - frame.top, WorkAreas());
    if (reachable.x != frame.left || reachable.y != frame.top) {
        SetWindowPos(handle_, nullptr, reachable.x, reachable.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool TForm::ShowsHint(const TControl& control) const {
    return HintShown(control.ParentShowHint, control.ShowHint, ShowHint);
}

void TForm::AddTooltips() {
    tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, handle_, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    SendMessageW(tooltips_, TTM_SETDELAYTIME, TTDT_INITIAL, kRestBeforeHintMs);
    SendMessageW(tooltips_, TTM_SETDELAYTIME, TTDT_AUTOPOP, kHintShownMs);
    // Moving onto the next control while a tooltip is up shows that one's at once.
    SendMessageW(tooltips_, TTM_SETDELAYTIME, TTDT_RESHOW, 0);
    SendMessageW(tooltips_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    for (const auto& control : controls_) {
        if (!ShowsHint(*control) || control->Hint.empty()) continue;
        std::wstring& text = tooltipTexts_.emplace_back(Widened(control->Hint));
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = handle_;
        tool.uId = reinterpret_cast<UINT_PTR>(control->Handle());
        tool.lpszText = text.data();
        SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TForm::FocusByKeyboard(HWND control) {
    SetFocus(control);
    if (IsEdit(control)) SendMessageW(control, EM_SETSEL, 0, -1);
}

void TForm::MoveFocus(HWND from, bool backward) {
    if (HWND next = GetNextDlgTabItem(handle_, from, backward)) FocusByKeyboard(next);
}

bool TForm::TakeKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_CHAR) return false;
    if (message.hwnd != handle_ && GetParent(message.hwnd) != handle_) return false;
    const auto key = static_cast<UINT>(message.wParam);
    if (message.message == WM_CHAR) {
        // The characters of the keys taken below, should they come on their own.
        if (key == L'\t' || key == L'\r' || key == 0x1B) return true;
        // A key held with Ctrl types nothing, as with Alt (which sends no character at all): the
        // window has no accelerators, and such a key is a command, not a character. AltGr, which
        // Windows reports as Ctrl with Alt, still types. Taken here rather than by subclassing
        // the fields, which costs every message they get a look-up of the subclass chain.
        return Held(VK_CONTROL) && !Held(VK_MENU) && IsEdit(message.hwnd) &&
               !TEdit::TypesWithCtrl(static_cast<wchar_t>(key));
    }
    if (Held(VK_MENU)) return false;
    auto* button = dynamic_cast<TButton*>(TControl::FromHandle(message.hwnd));
    switch (key) {
        case VK_TAB:
            if (Held(VK_CONTROL)) return false;
            MoveFocus(message.hwnd, Held(VK_SHIFT));
            return true;
        case VK_RETURN:
            if (button) button->Click();
            return true;
        case VK_ESCAPE:
            return true;
        case VK_RIGHT:
        case VK_DOWN:
        case VK_LEFT:
        case VK_UP:
            if (!button) return false;
            MoveFocus(message.hwnd, key == VK_LEFT || key == VK_UP);
            return true;
        default:
            return false;
    }
}

void TForm::Activated(bool minimised) {
    if (minimised) return;
    if (!activated_) {
        activated_ = true;
        MoveFocus(nullptr, false);
    } else if (lastFocus_ && IsWindow(lastFocus_)) {
        SetFocus(lastFocus_);
    }
}

LRESULT CALLBACK TForm::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* form = static_cast<TForm*>(creation->lpCreateParams);
        form->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    // Nothing may unwind through the system's frames: the error waits for the end of the message.
    ReportAfterEvent([&] { result = form->Respond(message, wParam, lParam); });
    return result;
}

LRESULT TForm::Respond(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (lParam) {
                if (TControl* control = TControl::FromHandle(reinterpret_cast<HWND>(lParam))) {
                    control->Notify(HIWORD(wParam));
                }
            }
            return 0;
        case WM_CTLCOLORSTATIC:
            if (TControl* control = TControl::FromHandle(reinterpret_cast<HWND>(lParam))) {
                if (HBRUSH brush = control->StaticBrush(reinterpret_cast<HDC>(wParam))) {
                    return reinterpret_cast<LRESULT>(brush);
                }
            }
            break;
        case WM_PAINT:
            // Nothing of the tooltips shows before the mouse rests on a control, so they come
            // once the window has painted, and their window and tools cost the start nothing.
            if (!firstShow_.Pending() && !tooltips_) {
                const LRESULT result = DefWindowProcW(handle_, message, wParam, lParam);
                AddTooltips();
                return result;
            }
            break;
        case WM_CLOSE:
            Close();
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_MINIMIZE && minimiseMinimisesApplication_) {
                minimiseMinimisesApplication_();
                return 0;
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && GetParent(focus) == handle_) lastFocus_ = focus;
            } else {
                Activated(HIWORD(wParam) != 0);
            }
            return 0;
        case WM_DPICHANGED: {
            ScaleTo(HIWORD(wParam));
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(handle_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}
