/*
 * Wraps a system push button. A press comes from its BN_CLICKED notification or from Enter while
 * it has the focus, and the arrow keys hand the focus on through the parent's tab order.
 */
#include "win32/button.h"

#include "platform/handler_errors.h"
#include "win32/dialog_keys.h"
#include "win32/wide_text.h"

TButton::TButton(HWND parent, int id, const DesignRect& design, HFONT font,
                 std::string_view caption)
    : TControl(parent, id, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, design, font,
               Widened(caption)) {}

void TButton::SetCaption(std::string_view caption) {
    SetWindowTextW(Handle(), Widened(caption).c_str());
}

void TButton::Click() {
    // Without an OnClick handler a press does nothing, and the handler's error goes through
    // ReportAfterEvent rather than out of this call.
    if (OnClick) ReportAfterEvent([this] { OnClick(this); });
}

bool TButton::KeyDown(UINT key) {
    switch (key) {
        case VK_RETURN:
            Click();
            return true;
        case VK_RIGHT:
        case VK_DOWN:
            MoveFocus(GetParent(Handle()), Handle(), false);
            return true;
        case VK_LEFT:
        case VK_UP:
            MoveFocus(GetParent(Handle()), Handle(), true);
            return true;
        default:
            return false;
    }
}

void TButton::Notify(WORD code) {
    if (code == BN_CLICKED) Click();
}
