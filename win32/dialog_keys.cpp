#include "win32/dialog_keys.h"

#include <vector>

#include "components/activation_focus.h"
#include "win32/control.h"

namespace {

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

void FocusByKeyboard(HWND window) {
    if (TControl* control = TControl::FromHandle(window)) {
        control->FocusByKeyboard();
    } else {
        SetFocus(window);
    }
}

}  // namespace

void MoveFocus(HWND form, HWND from, bool backward) {
    if (HWND next = GetNextDlgTabItem(form, from, backward)) FocusByKeyboard(next);
}

// The tab order of a dialog is the order of its child windows.
void FocusFirstControl(HWND form) {
    std::vector<HWND> controls;
    std::vector<TabStop> stops;
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        controls.push_back(child);
        stops.push_back(
            {(style & WS_TABSTOP) != 0, (style & WS_DISABLED) == 0, (style & WS_VISIBLE) != 0});
    }
    if (const auto first = FirstFocused(stops)) FocusByKeyboard(controls[*first]);
}

bool TakeDialogKey(HWND form, const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_CHAR) return false;
    // Only a child window of the form is one of its controls.
    TControl* control =
        GetAncestor(message.hwnd, GA_PARENT) == form ? TControl::FromHandle(message.hwnd) : nullptr;
    if (!control && message.hwnd != form) return false;
    const auto key = static_cast<UINT>(message.wParam);
    if (message.message == WM_CHAR) {
        // The characters of the keys taken below, should they come on their own.
        if (key == L'\t' || key == L'\r' || key == 0x1B) return true;
        // A key held with Ctrl types nothing, as with Alt (which sends no character at all): the
        // window has no accelerators, and such a key is a command, not a character. AltGr, which
        // Windows reports as Ctrl with Alt, still types. Taken here rather than by subclassing
        // the fields, which costs every message they get a look-up of the subclass chain.
        return Held(VK_CONTROL) && !Held(VK_MENU) && control &&
               !control->TypesWithCtrl(static_cast<wchar_t>(key));
    }
    if (Held(VK_MENU)) return false;
    if (key == VK_TAB) {
        if (Held(VK_CONTROL)) return false;
        MoveFocus(form, message.hwnd, Held(VK_SHIFT));
        return true;
    }
    if (control && control->KeyDown(key)) return true;
    return key == VK_RETURN || key == VK_ESCAPE;
}
