/*
 * Keeps one tooltip control for the whole application, made on the first Add and owned by the
 * application window. Add registers one tool per control whose hint shows, and records each form
 * and control pair in tools_. Remove uses those pairs to take back exactly one form's tools. A
 * form rescaling calls SetFont to give the shared tooltip its new font.
 */
#include "win32/hints.h"

#include <commctrl.h>

#include <string>

#include "components/hints.h"
#include "win32/application_window.h"
#include "win32/wide_text.h"

namespace {

// With TTF_IDISHWND the tool's id is the control's handle, so Add and Remove build equal keys for
// the same pair. TTF_SUBCLASS lets the tooltip watch the control's mouse messages itself.
TTTOOLINFOW ToolOf(HWND form, HWND control) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = form;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

}  // namespace

bool ShowsHint(const TControl& control, bool formShowHint) {
    return HintShown(control.ParentShowHint, control.ShowHint, formShowHint);
}

HintWindow::~HintWindow() {
    // The application window, its owner, may have taken it along already.
    if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
}

void HintWindow::Add(HWND form, bool formShowHint,
                     const std::vector<std::unique_ptr<TControl>>& controls, HFONT font) {
    // Only the first form to paint makes the window; every later Add reuses it and its delay
    // times.
    if (!handle_) {
        handle_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                  WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, ApplicationWindow(),
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(handle_, TTM_SETDELAYTIME, TTDT_INITIAL, kRestBeforeHintMs);
        SendMessageW(handle_, TTM_SETDELAYTIME, TTDT_AUTOPOP, kHintShownMs);
        // Moving onto the next control while a tooltip is up shows that one's at once.
        SendMessageW(handle_, TTM_SETDELAYTIME, TTDT_RESHOW, 0);
    }
    // Each Add sets the adding form's font without a redraw, since nothing shows yet.
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const auto& control : controls) {
        if (!TooltipShown(ShowsHint(*control, formShowHint), control->Hint)) continue;
        // The tooltip keeps a copy of the text.
        std::wstring text = Widened(control->Hint);
        TTTOOLINFOW tool = ToolOf(form, control->Handle());
        tool.lpszText = text.data();
        SendMessageW(handle_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        tools_.emplace_back(form, control->Handle());
    }
}

void HintWindow::Remove(HWND form) {
    for (const auto& [owner, control] : tools_) {
        if (owner != form) continue;
        TTTOOLINFOW tool = ToolOf(owner, control);
        SendMessageW(handle_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // The pairs are dropped only after the loop, which still reads them.
    std::erase_if(tools_, [form](const auto& tool) { return tool.first == form; });
}

void HintWindow::SetFont(HFONT font) {
    // Before any Add there is no window, and the font comes with the first Add instead.
    if (handle_) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}
