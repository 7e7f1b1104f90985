#include "win32/button.h"

#include "platform/handler_errors.h"
#include "win32/wide_text.h"

TButton::TButton(TForm& form, const DesignRect& design)
    : TControl(form, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, design) {}

void TButton::SetCaption(std::string_view caption) {
    SetWindowTextW(Handle(), Widened(caption).c_str());
}

void TButton::Click() {
    if (OnClick) ReportAfterEvent([this] { OnClick(this); });
}

void TButton::Notify(WORD code) {
    if (code == BN_CLICKED) Click();
}
