#include "win32/edit.h"

#include <algorithm>
#include <array>

#include "platform/handler_errors.h"
#include "win32/wide_text.h"

namespace {

// The characters Ctrl gives the field's own editing commands: select all, copy, paste, cut, undo.
constexpr std::array<wchar_t, 5> kEditingCommands{1, 3, 22, 24, 26};

}  // namespace

TEdit::TEdit(HWND parent, int id, const DesignRect& design, HFONT font)
    : TControl(parent, id, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, design,
               font) {
    // No limit of ours: left alone, the field stops taking input at 30,000 characters.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

bool TEdit::TypesWithCtrl(wchar_t character) const {
    return std::find(kEditingCommands.begin(), kEditingCommands.end(), character) !=
           kEditingCommands.end();
}

std::string TEdit::Text() const { return WindowText(Handle()); }

void TEdit::SetText(std::string_view text) {
    if (text == Text()) return;
    const std::wstring wide = Widened(text);
    RaiseToCaller([&] {
        SetWindowTextW(Handle(), wide.c_str());
        // The field tells its form too, but a change must not hang on that.
        Changed();
    });
}

void TEdit::FocusedByKeyboard() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

void TEdit::Notify(WORD code) {
    if (code == EN_CHANGE) Changed();
}

void TEdit::Changed() {
    std::string text = Text();
    if (text == text_) return;
    text_ = std::move(text);
    if (OnChange) ReportAfterEvent([this] { OnChange(this); });
}
