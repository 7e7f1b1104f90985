// What every control of a form has: its child window, its place in the layout and its tooltip,
// and what it does with the keys and the focus its form passes on.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "components/events.h"

// A rectangle of the layout in the window's client area, at 96 pixels per inch.
struct DesignRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class TControl : public TObject {
public:
    HWND Handle() const { return handle_; }
    const DesignRect& Design() const { return design_; }

    // The control's tooltip text. It shows where ShowHint is in effect: the control's own when
    // ParentShowHint is off, else its form's.
    std::string Hint;
    bool ShowHint = false;
    bool ParentShowHint = true;

    ~TControl() override;

    // The control of a child window of a form of ours, or null.
    static TControl* FromHandle(HWND window);

    // Puts the control at its design place scaled to `textHeight`, drawn in `font`.
    virtual void Place(int textHeight, HFONT font);
    // A notification the control sent to its form (the code of WM_COMMAND).
    virtual void Notify(WORD /*code*/) {}
    // For WM_CTLCOLORSTATIC: sets the text colours into `context` and returns the brush of the
    // background; null leaves both to the system.
    virtual HBRUSH StaticBrush(HDC /*context*/) { return nullptr; }

    // A key pressed while the control has the focus, before its form's dialog keys
    // (win32/dialog_keys.h); tells whether the control took it.
    virtual bool KeyDown(UINT /*key*/) { return false; }
    // Whether a character typed with Ctrl held reaches the control; its form holds back the
    // others.
    virtual bool TypesWithCtrl(wchar_t /*character*/) const { return true; }
    // Gives the control the focus as Tab does.
    void FocusByKeyboard();
    // The control this one names for screen readers, which the tab order puts right after it.
    virtual const TControl* NamedControl() const { return nullptr; }

protected:
    // A child window of `parent` with the identifier `id`, drawn in `font`, made with its text:
    // each thing set after the window is made costs Wine a round with its server. It is at its
    // design place, or at `place` where the control's content decides its size.
    TControl(HWND parent, int id, const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
             const DesignRect& design, HFONT font, std::wstring_view text = {});
    TControl(HWND parent, int id, const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
             const DesignRect& design, const DesignRect& place, HFONT font, std::wstring_view text);

    // What entering the control by the keyboard does beyond taking the focus.
    virtual void FocusedByKeyboard() {}

private:
    DesignRect design_;
    HWND handle_;
};
