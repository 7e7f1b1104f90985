#include "win32/label.h"

#include "win32/design_font.h"
#include "win32/wide_text.h"

TLabel::TLabel(HWND parent, int id, const DesignRect& design)
    : TControl(parent, id, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, design),
      left_(design.left),
      top_(design.top) {}

void TLabel::SetCaption(std::string_view caption) {
    caption_ = caption;
    SetWindowTextW(Handle(), Widened(caption_).c_str());
    FitText();
}

bool TLabel::Visible() const { return (GetWindowLongW(Handle(), GWL_STYLE) & WS_VISIBLE) != 0; }

void TLabel::SetVisible(bool visible) { ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE); }

void TLabel::Place(int textHeight, HFONT font) {
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    left_ = ScaledToTextHeight(Design().left, textHeight);
    top_ = ScaledToTextHeight(Design().top, textHeight);
    FitText();
}

// The layout gives the size of the design text in the design font; the text in the font
// that draws it decides.
void TLabel::FitText() {
    const std::wstring text = Widened(caption_);
    HDC context = CreateCompatibleDC(nullptr);
    const HGDIOBJ old =
        SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
    RECT size{};
    DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &size,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    SelectObject(context, old);
    DeleteDC(context);
    // The control draws its text a pixel or two in from its edge; without the room the last
    // letter is cut.
    const LONG room = metrics.tmAveCharWidth / 2;
    SetWindowPos(Handle(), nullptr, left_, top_, size.right + room, size.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(Handle(), nullptr, TRUE);
}

HBRUSH TLabel::StaticBrush(HDC context) {
    SetTextColor(context, colour_.value_or(GetSysColor(COLOR_WINDOWTEXT)));
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}
