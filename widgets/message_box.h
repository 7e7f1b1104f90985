// The modal message box behind the application's message box and error report, and the seam
// through which tests answer it without a modal loop.
// Qt-only: the QWidget owner of ShowMessageBox; the flags, the request and the observer seam are
// what any backend provides.
#pragma once

#include <functional>
#include <string>

class QWidget;

// Flags and answer as the system message box knows them.
inline constexpr unsigned MB_OK = 0x00;         // one OK button, no icon
inline constexpr unsigned MB_ICONERROR = 0x10;  // the error icon
inline constexpr int IDOK = 1;

struct MessageBoxRequest {
    std::string text;  // UTF-8
    std::string caption;
    unsigned flags = MB_OK;
};

// Answers a message box in place of the user; returns the identifier of the button "pressed".
using MessageBoxObserver = std::function<int(const MessageBoxRequest&)>;

// Installs `observer` in place of the real box; an empty observer puts the real box back.
void SetMessageBoxObserver(MessageBoxObserver observer);

// Shows the box modally over `owner` (which may be null) and returns the button pressed, or
// passes the request to the installed observer.
int ShowMessageBox(const MessageBoxRequest& request, QWidget* owner);
