// A single-line entry field: a system EDIT window with a sunken border. Its selection is hidden
// while it has no focus; entered by the keyboard (Tab) it has its whole text selected.
#pragma once

#include <string>
#include <string_view>

#include "win32/control.h"

class TEdit : public TControl {
public:
    TEdit(HWND parent, int id, const DesignRect& design, HFONT font);

    std::string Text() const;  // UTF-8
    // Runs OnChange before it returns when the text differs from the current one; an error
    // OnChange raises comes out of here.
    void SetText(std::string_view text);

    // Of the characters typed with Ctrl held only those of the field's own editing commands
    // (select all, copy, paste, cut, undo) reach it.
    bool TypesWithCtrl(wchar_t character) const override;

    // Every real change of the text, by the user (typing, paste, cut, undo) or by SetText.
    // Writing the text the field holds is no change.
    TNotifyEvent OnChange;

private:
    void Notify(WORD code) override;
    void FocusedByKeyboard() override;
    void Changed();

    // The text as OnChange last saw it.
    std::string text_;
};
