/*
 * Makes each control's child window and keeps a process-wide map from window handle to control.
 * The constructor fills the map and the destructor empties it, so FromHandle can find the control
 * behind a message. Place later puts the control at its design rectangle scaled to a new text
 * height and gives it a new font.
 */
#include "win32/control.h"

#include <string>
#include <unordered_map>

#include "components/layout_scale.h"

namespace {

// Kept in the process rather than in each window's user data, which costs Wine a round with its
// server per control, and which any other window may hold anything in.
std::unordered_map<HWND, TControl*>& ControlsByHandle() {
    static std::unordered_map<HWND, TControl*> controls;
    return controls;
}

}  // namespace

TControl::TControl(HWND parent, int id, const wchar_t* windowClass, DWORD style,
                   DWORD extendedStyle, const DesignRect& design, HFONT font,
                   std::wstring_view text)
    : TControl(parent, id, windowClass, style, extendedStyle, design, design, font, text) {}

TControl::TControl(HWND parent, int id, const wchar_t* windowClass, DWORD style,
                   DWORD extendedStyle, const DesignRect& design, const DesignRect& place,
                   HFONT font, std::wstring_view text)
    : design_(design),
      handle_(CreateWindowExW(
          extendedStyle, windowClass, std::wstring(text).c_str(), WS_CHILD | WS_VISIBLE | style,
          place.left, place.top, place.width, place.height, parent,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr)) {
    // The destructor removes this entry, so once a control is destroyed FromHandle no longer
    // returns it.
    ControlsByHandle()[handle_] = this;
    // FALSE asks the control not to redraw for the new font.
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

TControl::~TControl() { ControlsByHandle().erase(handle_); }

TControl* TControl::FromHandle(HWND window) {
    const auto found = ControlsByHandle().find(window);
    return found == ControlsByHandle().end() ? nullptr : found->second;
}

void TControl::Place(int textHeight, HFONT font) {
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Every length is scaled from the stored design rectangle, never from the current place, so
    // repeated density changes do not pile up rounding.
    const auto scaled = [textHeight](int length) { return ScaledToTextHeight(length, textHeight); };
    SetWindowPos(handle_, nullptr, scaled(design_.left), scaled(design_.top), scaled(design_.width),
                 scaled(design_.height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::FocusByKeyboard() {
    SetFocus(handle_);
    // The hook runs after SetFocus, so a subclass sees the control already focused.
    FocusedByKeyboard();
}
