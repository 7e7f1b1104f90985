// A push button, a system BUTTON window. It is never a default button, so Enter in an entry
// field presses nothing; Space or Enter press it while it has the focus, and the arrow keys move
// the focus along the tab order.
#pragma once

#include <string_view>

#include "win32/control.h"

class TButton : public TControl {
public:
    TButton(HWND parent, int id, const DesignRect& design, HFONT font,
            std::string_view caption = {});

    void SetCaption(std::string_view caption);

    // Presses the button: OnClick, its error reported once the message is handled.
    void Click();

    TNotifyEvent OnClick;

    bool KeyDown(UINT key) override;

private:
    void Notify(WORD code) override;
};
