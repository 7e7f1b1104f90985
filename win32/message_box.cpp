/*
 * Puts the application's modal box steps onto the system MessageBoxW. NoteFocus records the active
 * and focused windows. BlockWindows moves the owner to the centre of the active window and
 * disables the thread's other windows. ShowModal runs the system box. UnblockWindows re-enables
 * what was disabled, and GiveFocusBack restores activation and focus. NoteFocus must come before
 * BlockWindows, which reads active_.
 */
#include "win32/message_box.h"

#include "win32/wide_text.h"

// The shared constants must equal the system's, since request flags and answers pass through
// unconverted.
static_assert(MB_OK == kBoxOk && MB_ICONERROR == kBoxIconError && MB_ICONMASK == kBoxIconMask &&
              IDOK == kBoxAnswerOk);

ModalMessageBox::DisabledWindows::DisabledWindows(HWND keep) : keep_(keep) {
    EnumThreadWindows(GetCurrentThreadId(), Disable, reinterpret_cast<LPARAM>(this));
}

ModalMessageBox::DisabledWindows::~DisabledWindows() {
    for (HWND window : windows_) EnableWindow(window, TRUE);
}

BOOL CALLBACK ModalMessageBox::DisabledWindows::Disable(HWND window, LPARAM self) {
    auto* disabled = reinterpret_cast<DisabledWindows*>(self);
    // Only windows this pass disables are recorded, so hidden or already disabled windows stay as
    // they were afterwards.
    if (window != disabled->keep_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        disabled->windows_.push_back(window);
    }
    return TRUE;
}

void ModalMessageBox::NoteFocus() {
    active_ = GetActiveWindow();
    focused_ = GetFocus();
}

void ModalMessageBox::BlockWindows() {
    // The box comes up centred on its owner: the application window stands where the active
    // window is.
    if (active_) {
        RECT frame{};
        GetWindowRect(active_, &frame);
        SetWindowPos(owner_, nullptr, (frame.left + frame.right) / 2,
                     (frame.top + frame.bottom) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    disabled_.emplace(owner_);
}

int ModalMessageBox::ShowModal(const MessageBoxRequest& request) {
    return MessageBoxW(owner_, Widened(request.text).c_str(), Widened(request.caption).c_str(),
                       request.flags);
}

void ModalMessageBox::UnblockWindows() { disabled_.reset(); }

void ModalMessageBox::GiveFocusBack() {
    // Either window may have been destroyed while the box was up, hence the IsWindow checks.
    if (active_ && IsWindow(active_)) SetActiveWindow(active_);
    if (focused_ && IsWindow(focused_)) SetFocus(focused_);
}
