// A form's keyboard handling is a dialog's: Tab and Shift+Tab along the tab order, Enter and
// Escape doing nothing unless the focused control takes them (win32/control.h: a button takes
// Enter and the arrow keys), and no character typed with Ctrl unless the control takes it.
#pragma once

#include <windows.h>

// Takes the keys a dialog takes in `form` before its controls see them; tells whether it did.
bool TakeDialogKey(HWND form, const MSG& message);

// Moves the focus from `from` to the next control of `form` that Tab stops at (the previous one
// when `backward`), entered as by Tab; from null, to the first.
void MoveFocus(HWND form, HWND from, bool backward);

// Puts the focus on the control of `form` its first activation focuses
// (components/activation_focus.h), entered as by Tab.
void FocusFirstControl(HWND form);
