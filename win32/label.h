// A one-line caption, a system STATIC window, that sizes itself to its text with its left edge
// fixed. It paints its background in the window's colour and takes no focus.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win32/control.h"

class TLabel : public TControl {
public:
    // Made with its caption and the size that shows it whole in `font`.
    TLabel(HWND parent, int id, const DesignRect& design, HFONT font,
           std::string_view caption = {});

    std::string Caption() const { return caption_; }  // UTF-8
    void SetCaption(std::string_view caption);

    // Whether the label is shown with its window, whether or not the window itself is visible.
    bool Visible() const;
    void SetVisible(bool visible);

    // Its text in `colour` instead of the window-text colour of the desktop scheme.
    void SetTextColour(COLORREF colour) { colour_ = colour; }

    // The control the label names: screen readers read the label's caption as its name.
    const TControl* FocusControl = nullptr;
    const TControl* NamedControl() const override { return FocusControl; }

private:
    void Place(int textHeight, HFONT font) override;
    HBRUSH StaticBrush(HDC context) override;
    void FitText();

    std::string caption_;
    std::optional<COLORREF> colour_;
    int left_ = 0;
    int top_ = 0;
};
