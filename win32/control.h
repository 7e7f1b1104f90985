// What every control of a form has: its child window, its place in the layout and its tooltip.
#pragma once

#include <windows.h>

#include <string>

#include "components/events.h"

// A rectangle of the layout in the window's client area, at 96 pixels per inch.
struct DesignRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class TForm;

class TControl : public TObject {
public:
    HWND Handle() const { return handle_; }
    const DesignRect& Design() const { return design_; }

    // The control's tooltip text. It shows where ShowHint is in effect: the control's own when
    // ParentShowHint is off, else its form's.
    std::string Hint;
    bool ShowHint = false;
    bool ParentShowHint = true;

    // The control of a child window of ours, or null.
    static TControl* FromHandle(HWND window);

protected:
    TControl(TForm& form, const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
             const DesignRect& design);

    // Puts the control at its design place scaled to `textHeight`, drawn in `font`.
    virtual void Place(int textHeight, HFONT font);
    // A notification the control sent to its form (the code of WM_COMMAND).
    virtual void Notify(WORD /*code*/) {}
    // For WM_CTLCOLORSTATIC: sets the text colours into `context` and returns the brush of the
    // background; null leaves both to the system.
    virtual HBRUSH StaticBrush(HDC /*context*/) { return nullptr; }

private:
    friend class TForm;

    DesignRect design_;
    HWND handle_;
};
