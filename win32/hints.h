// Tooltips ("hints") over the Win32 API: one tooltip control for the application, as Qt's
// tooltips are the application's. A control's Hint is its tooltip text, and only controls whose
// ShowHint is in effect show it (the rule and the timings of components/hints.h); each form adds
// its controls once it has first painted and takes them back as it goes.
#pragma once

#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "win32/control.h"

// Whether the control shows its Hint as a tooltip, on a form whose ShowHint is `formShowHint`.
bool ShowsHint(const TControl& control, bool formShowHint);

class HintWindow {
public:
    HintWindow() = default;
    ~HintWindow();
    HintWindow(const HintWindow&) = delete;
    HintWindow& operator=(const HintWindow&) = delete;

    // The tooltip control; null until a form first added its controls.
    HWND Handle() const { return handle_; }

    // A tooltip over each of the controls of `form` that ShowsHint with a Hint to show, for
    // 2500 ms after 500 ms of rest, drawn in `font`. While a tooltip is up, the mouse entering
    // another such control shows that one's at once.
    void Add(HWND form, bool formShowHint, const std::vector<std::unique_ptr<TControl>>& controls,
             HFONT font);
    // Takes the tooltips of `form` back.
    void Remove(HWND form);
    void SetFont(HFONT font);

private:
    HWND handle_ = nullptr;
    // The form and control of every tooltip.
    std::vector<std::pair<HWND, HWND>> tools_;
};
