// The modal message box behind the application's message box and error report, and the seam
// through which tests answer it without a modal loop. The flags and answers are the system's
// own (MB_OK, MB_ICONERROR, IDOK).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// windows.h names MessageBoxW so; TApplication has a member of that name.
#undef MessageBox

struct MessageBoxRequest {
    std::string text;  // UTF-8
    std::string caption;
    unsigned flags = MB_OK;
};

// Answers a message box in place of the user; returns the identifier of the button "pressed".
using MessageBoxObserver = std::function<int(const MessageBoxRequest&)>;

// Installs `observer` in place of the real box; an empty observer puts the real box back.
void SetMessageBoxObserver(MessageBoxObserver observer);

// Shows the system box modally, owned by `owner`, and returns the button pressed, or passes the
// request to the installed observer.
int ShowMessageBox(const MessageBoxRequest& request, HWND owner);
