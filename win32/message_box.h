// The modal message box behind the application's message box and error report, over the
// system's own box; the request and the observer seam through which tests answer it are
// components/message_box.h. The flags and answers are the system's own (MB_OK, MB_ICONERROR,
// IDOK).
#pragma once

#include <windows.h>

#include "components/message_box.h"

// windows.h names MessageBoxW so; TApplication has a member of that name.
#undef MessageBox

// Shows the system box modally, owned by `owner`, and returns the button pressed, or passes the
// request to the installed observer.
int ShowMessageBox(const MessageBoxRequest& request, HWND owner);
