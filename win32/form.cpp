// The form's window class and messages, its position and caption, its first show and its close.
#include "win32/form.h"

#include <algorithm>
#include <utility>
#include <vector>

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

// Nothing of the tooltips shows before the mouse rests on a control, so they come after the
// window's first paint, once the queue is empty: Wine puts what a thread has painted on the
// screen only when the thread goes idle.
std::vector<TForm*>& FormsAwaitingHints() {
    static std::vector<TForm*> forms;
    return forms;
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
    std::erase(FormsAwaitingHints(), this);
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
        // The density is the one of the screen OnShow put the window on, which the window
        // learns there; on the screen it was made on, it knows it already.
        if (unshownFrame_ && MonitorFromRect(&*unshownFrame_, MONITOR_DEFAULTTONEAREST) !=
                                 MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST)) {
            PlaceUnshownFrame();
        }
        // At the density it was built for, font and layout are in place already.
        if (const int dpi = WindowDensity(Handle()); dpi != dpi_) ScaleTo(dpi);
        KeepReachable();
    });
    if (unshownFrame_ && showCommand == SW_SHOWNORMAL) {
        // Place, size and show in one move, where a move and then ShowWindow make two, and each
        // costs Wine a round with its server. ShowWindow then finds the window shown: it stays
        // the process's first call, the one the starter's show command may stand in for.
        const RECT frame = *unshownFrame_;
        unshownFrame_.reset();
        SetWindowPos(Handle(), nullptr, frame.left, frame.top, frame.right - frame.left,
                     frame.bottom - frame.top, SWP_SHOWWINDOW | SWP_NOZORDER);
    }
    PlaceUnshownFrame();
    ShowWindow(Handle(), showCommand);
    if (showCommand != SW_SHOWMINNOACTIVE && showCommand != SW_SHOWNOACTIVATE) {
        SetForegroundWindow(Handle());
    }
}

// A window stored on a screen that is gone, or beyond a smaller one, would open where no one can
// reach it; what is used here is what the close then saves.
void TForm::KeepReachable() {
    if (IsZoomed(Handle()) || IsIconic(Handle())) return;
    // The title bar's height, which is the same wherever the window is.
    RECT window{};
    GetWindowRect(Handle(), &window);
    POINT client{0, 0};
    ClientToScreen(Handle(), &client);
    const RECT frame = Frame();
    const ScreenPoint reachable = ReachableFramePosition(
        {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top},
        client.y - window.top, WorkAreas());
    MoveTo(reachable.x, reachable.y);
}

HWND TForm::Tooltips() const {
    const HintWindow* hints = ApplicationHints();
    return hintsAdded_ && hints ? hints->Handle() : nullptr;
}

bool TForm::HintsAwaited() { return !FormsAwaitingHints().empty(); }

void TForm::AddAwaitedHints() {
    for (TForm* form : std::exchange(FormsAwaitingHints(), {})) form->AddHints();
}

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
        case WM_PAINT:
            if (!firstShow_.Pending() && !hintsAdded_ &&
                std::ranges::find(FormsAwaitingHints(), this) == FormsAwaitingHints().end()) {
                FormsAwaitingHints().push_back(this);
            }
            break;
        case WM_CTLCOLORSTATIC:
            if (TControl* control = TControl::FromHandle(reinterpret_cast<HWND>(lParam))) {
                if (HBRUSH brush = control->StaticBrush(reinterpret_cast<HDC>(wParam))) {
                    return reinterpret_cast<LRESULT>(brush);
                }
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
