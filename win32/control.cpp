#include "win32/control.h"

#include "components/layout_scale.h"

TControl::TControl(HWND parent, int id, const wchar_t* windowClass, DWORD style,
                   DWORD extendedStyle, const DesignRect& design)
    : design_(design),
      handle_(CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style,
                              design.left, design.top, design.width, design.height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr)) {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TControl* TControl::FromHandle(HWND window) {
    return reinterpret_cast<TControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void TControl::Place(int textHeight, HFONT font) {
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const auto scaled = [textHeight](int length) { return ScaledToTextHeight(length, textHeight); };
    SetWindowPos(handle_, nullptr, scaled(design_.left), scaled(design_.top), scaled(design_.width),
                 scaled(design_.height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::FocusByKeyboard() {
    SetFocus(handle_);
    FocusedByKeyboard();
}
