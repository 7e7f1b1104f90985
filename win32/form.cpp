// The form's window class and messages, its position and caption, its first show and its close.
#include "win32/form.h"

#include "components/close_outcome.h"
#include "components/reachable_position.h"
#include "win32/application_window.h"
#include "win32/density.h"
#include "win32/dialog_keys.h"
#include "win32/hints.h"
#include "win32/program_icon.h"
#include "win32/wide_text.h"
#include "win32/work_areas.h"

namespace {

constexpr wchar_t kFormClass[] = L"TForm";

void RegisterFormClass(WNDPROC procedure) {
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        // The program's icon in the title bar, given with the class: a WM_SETICON on the
        // window costs Wine a round with the X server at each start.
        windowClass.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
        windowClass.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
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

}  // namespace

TForm::TForm(TComponent* owner) : font_(DesignFont(DesignFontPixelSize(kDesignDpi))) {
    RegisterFormClass(Procedure);
    CreateHandle(0, kFormClass, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                 CW_USEDEFAULT, OwnerWindow(owner));
    RECT frame{};
    GetWindowRect(Handle(), &frame);
    unshownFrame_ = frame;
}

TForm::~TForm() {
    if (hintsAdded_) {
        if (HintWindow* hints = ApplicationHints()) hints->Remove(Handle());
    }
    DestroyHandle();
}

RECT TForm::Frame() const {
    if (unshownFrame_) return *unshownFrame_;
    RECT frame{};
    GetWindowRect(Handle(), &frame);
    return frame;
}

int TForm::Left() const { return Frame().left; }

int TForm::Top() const { return Frame().top; }

void TForm::SetLeft(int left) { MoveTo(left, Top()); }

void TForm::SetTop(int top) { MoveTo(Left(), top); }

void TForm::MoveTo(int left, int top) {
    RECT frame = Frame();
    OffsetRect(&frame, left - frame.left, top - frame.top);
    SetFrame(frame);
}

std::string TForm::Caption() const { return WindowText(Handle()); }

void TForm::SetCaption(std::string_view caption) {
    SetWindowTextW(Handle(), Widened(caption).c_str());
}

void TForm::Close() {
    switch (RunCloseHandler(OnClose, *this, static_cast<bool>(closeEndsApplication_))) {
        case CloseOutcome::KeepOpen:
            return;
        case CloseOutcome::EndApplication:
            closeEndsApplication_();
            return;
        case CloseOutcome::Minimise:
            ShowWindow(Handle(), SW_MINIMIZE);
            return;
        case CloseOutcome::Hide:
            ShowWindow(Handle(), SW_HIDE);
            return;
    }
}

void TForm::Show(int showCommand) {
    firstShow_.Run(OnShow, *this, [this] {
        PlaceUnshownFrame();
        // The density is the one of the screen OnShow put the window on; at the one it was
        // built for, font and layout are in place already.
        if (const int dpi = WindowDensity(Handle()); dpi != dpi_) ScaleTo(dpi);
        KeepReachable();
    });
    ShowWindow(Handle(), showCommand);
    if (showCommand != SW_SHOWMINNOACTIVE && showCommand != SW_SHOWNOACTIVATE) {
        SetForegroundWindow(Handle());
    }
}

// A window stored on a screen that is gone, or beyond a smaller one, would open where no one can
// reach it; what is used here is what the close then saves.
void TForm::KeepReachable() {
    if (IsZoomed(Handle()) || IsIconic(Handle())) return;
    const RECT frame = Frame();
    POINT client{0, 0};
    ClientToScreen(Handle(), &client);
    const ScreenPoint reachable = ReachableFramePosition(
        {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top},
        client.y - frame.top, WorkAreas());
    MoveTo(reachable.x, reachable.y);
}

HWND TForm::Tooltips() const {
    const HintWindow* hints = ApplicationHints();
    return hintsAdded_ && hints ? hints->Handle() : nullptr;
}

// Nothing of the tooltips shows before the mouse rests on a control, so they come once the
// window has painted, and their window and tools cost the start nothing.
void TForm::AddHints() {
    hintsAdded_ = true;
    if (HintWindow* hints = ApplicationHints())
        hints->Add(Handle(), ShowHint, controls_, font_.get());
}

bool TForm::TakeKey(const MSG& message) { return TakeDialogKey(Handle(), message); }

void TForm::Activated(bool minimised) {
    switch (activation_.Activated(minimised)) {
        case ActivationFocus::FirstControl:
            FocusFirstControl(Handle());
            return;
        case ActivationFocus::LastFocused:
            if (lastFocus_ && IsWindow(lastFocus_)) SetFocus(lastFocus_);
            return;
        case ActivationFocus::None:
            return;
    }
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
            if (!firstShow_.Pending() && !hintsAdded_) {
                const LRESULT result = DefaultResponse(message, wParam, lParam);
                AddHints();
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
                if (focus && GetParent(focus) == Handle()) lastFocus_ = focus;
            } else {
                Activated(HIWORD(wParam) != 0);
            }
            return 0;
        case WM_DPICHANGED: {
            ScaleTo(HIWORD(wParam));
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default:
            break;
    }
    return DefaultResponse(message, wParam, lParam);
}
