// The modal message box behind the application's message box and error report, over Qt; the
// request and the observer seam through which tests answer it are components/message_box.h.
#pragma once

#include "components/message_box.h"

class QWidget;

// The system's names of the flags and the answer, which app/ uses; the Windows build has them
// from the system's header.
inline constexpr unsigned MB_OK = kBoxOk;
inline constexpr unsigned MB_ICONERROR = kBoxIconError;
inline constexpr int IDOK = kBoxAnswerOk;

// Shows the box modally over `owner` (which may be null) and returns the button pressed, or
// passes the request to the installed observer.
int ShowMessageBox(const MessageBoxRequest& request, QWidget* owner);
