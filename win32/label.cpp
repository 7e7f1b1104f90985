#include "win32/label.h"

#include "win32/design_font.h"
#include "win32/wide_text.h"

namespace {

// The size of the control that shows `text` in `font` whole.
SIZE FittedSize(HFONT font, std::wstring_view text) {
    HDC context = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(context, font);
    RECT size{};
    DrawTextW(context, text.data(), static_cast<int>(text.size()), &size,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    SelectObject(context, old);
    DeleteDC(context);
    // The control draws its text a pixel or two in from its edge; without the room the last
    // letter is cut.
    return {size.right + metrics.tmAveCharWidth / 2, size.bottom};
}

DesignRect FittedPlace(const DesignRect& design, HFONT font, std::wstring_view text) {
    const SIZE size = FittedSize(font, text);
    return {design.left, design.top, size.cx, size.cy};
}

}  // namespace

TLabel::TLabel(HWND parent, int id, const DesignRect& design, HFONT font, std::string_view caption)
    : TControl(parent, id, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, design,
               FittedPlace(design, font, Widened(caption)), font, Widened(caption)),
      caption_(caption),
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
    const SIZE size = FittedSize(reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)),
                                 Widened(caption_));
    SetWindowPos(Handle(), nullptr, left_, top_, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(Handle(), nullptr, TRUE);
}

HBRUSH TLabel::StaticBrush(HDC context) {
    SetTextColor(context, colour_.value_or(GetSysColor(COLOR_WINDOWTEXT)));
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}
